/*
 * Checks the static logging calls against a frozen clock: the exact text and severity of each
 * line, the switch that silences the debug writers, the registry of module channels and the text
 * form of values. A parameterised test drives one table of writers twice, with the switch on and
 * then off, and reads the results back through LogCapture. Clock, quiet mode and switch are static
 * state, so the fixture sets the first two before a test and puts back all three after it.
 */
#include "framework/log.h"
#include "platform/core/core.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using namespace inkpass;
using platform::LogSeverity;

namespace {

// 2026-12-23 14:05:09.250 UTC; the local offset is what the platform clock says.
constexpr std::int64_t kAtFourteenOFive = 1798034709250LL;

struct FixedTimeLog : ::testing::Test {
    platform::Engine engine; // for a context object
    platform::LogCapture log;
    void SetUp() override {
        // Offset 0 makes local time equal to UTC, so the expected texts in the table can begin
        // with 14:05 or 14:05:09.
        platform::Clock::setFixed(kAtFourteenOFive, 0);
        platform::Debug::setQuiet(true);
    }
    void TearDown() override {
        // The writer test ends its loop with the switch off and the pass-through test turns it off
        // too; without this line a later test would inherit a silenced Log.
        Log::IsEnableLogOut(true);
        platform::Debug::setQuiet(false);
        platform::Clock::useSystemClock();
    }
};

struct WriterCase {
    const char* label;
    std::function<void(const platform::Object*)> write;
    // True for the debug writers, which must write nothing while the switch is off; the other rows
    // must write the same line in both passes.
    bool obeysSwitch;
    std::string text; // a context adds " (its name)" on the platform log
    LogSeverity severity;
};

class Writers : public FixedTimeLog, public ::testing::WithParamInterface<WriterCase> {};

} // namespace

TEST_P(Writers, WriteTheirFormatAtTheirSeverityAndOnlyDebugLinesObeyTheSwitch) {
    const WriterCase& row = GetParam();
    auto& context = platform::GameObject::create("ctx");
    for (const bool enabled : {true, false}) {
        Log::IsEnableLogOut(enabled);
        // Without this the line of the first pass would still be there in the second, and both the
        // check for emptiness and the count of one would fail.
        log.clear();
        row.write(&context);
        if (!enabled && row.obeysSwitch) {
            EXPECT_TRUE(log.lines().empty()) << row.label;
            continue;
        }
        // Ends the test on a wrong count, because the next two checks index element 0.
        ASSERT_EQ(log.lines().size(), 1U) << row.label;
        EXPECT_EQ(log.lines()[0].text, row.text) << row.label;
        EXPECT_EQ(log.lines()[0].severity, row.severity) << row.label;
    }
}

// Debug rows carry seconds (14:05:09), the info, warning and error rows only hours and minutes
// (14:05). A null message still gives the whole frame, with nothing where the x would stand.
INSTANTIATE_TEST_SUITE_P(
    AtFixedTime, Writers,
    ::testing::Values(
        WriterCase{"D", [](auto) { Log::D("x"); }, true,
                   "14:05:09 |Log|<b><color=white> Debug|      x</color></b>", LogSeverity::Info},
        WriterCase{"DebugLog", [](auto) { Log::DebugLog(42); }, true,
                   "14:05:09 |Log|<b><color=white> Debug|      42</color></b>", LogSeverity::Info},
        WriterCase{"D with colour", [](auto) { Log::D("x", Log::Yellow); }, true,
                   "14:05:09 |Log|<b><color=yellow> Debug|      x</color></b>", LogSeverity::Info},
        WriterCase{"D with context", [](auto c) { Log::D("x", c); }, true,
                   "14:05:09 |Log|<b><color=white> Debug|      x</color></b> (ctx)",
                   LogSeverity::Info},
        WriterCase{"DY", [](auto) { Log::DY("x"); }, true,
                   "14:05:09 |Log|<b><color=yellow> Debug|      x</color></b>", LogSeverity::Info},
        WriterCase{"DB", [](auto) { Log::DebugLogB("x"); }, true,
                   "14:05:09 |Log|<b><color=blue> Debug|      x</color></b>", LogSeverity::Info},
        WriterCase{"I", [](auto) { Log::I("x"); }, false,
                   "14:05 |Log|<b><color=green> Info|      x</color></b>", LogSeverity::Info},
        WriterCase{"IY", [](auto) { Log::InfoY("x"); }, false,
                   "14:05 |Log|<b><color=yellow> Info|      x</color></b>", LogSeverity::Info},
        WriterCase{"W", [](auto) { Log::W("x"); }, false,
                   "14:05 |WARNING|<color=yellow>Warn|   x</color>", LogSeverity::Error},
        WriterCase{"W with context", [](auto c) { Log::Warning("x", c); }, false,
                   "14:05 |WARNING|<color=yellow>Warn|   x</color> (ctx)", LogSeverity::Warning},
        WriterCase{"E", [](auto) { Log::Error("x"); }, false,
                   "14:05 |ERROR|<color=red>Err|   x</color>", LogSeverity::Error},
        WriterCase{"E with context", [](auto c) { Log::E("x", c); }, false,
                   "14:05 |ERROR|<color=red>Err|   x</color> (ctx)", LogSeverity::Error},
        WriterCase{"absent message", [](auto) { Log::I(static_cast<const char*>(nullptr)); }, false,
                   "14:05 |Log|<b><color=green> Info|      </color></b>", LogSeverity::Info}));

TEST_F(FixedTimeLog, TimesAreZeroPaddedLocalTimeOfDay) {
    // The offset is in minutes: 14:05:09 less 840 minutes is 00:05:09, so the hour has to come out
    // as 00 and not as 0.
    platform::Clock::setFixed(kAtFourteenOFive, -14 * 60); // 00:05:09 local
    EXPECT_EQ(Log::LongTime(), "00:05:09");
    EXPECT_EQ(Log::ShortTime(), "00:05");
    // 594 minutes added to 14:05:09 give 23:59:09, the last minute of the same day.
    platform::Clock::setFixed(kAtFourteenOFive, 9 * 60 + 54); // 23:59:09 local
    EXPECT_EQ(Log::LongTime(), "23:59:09");
}

TEST_F(FixedTimeLog, PassThroughWritersFormatWithoutPrefixOrSwitch) {
    Log::IsEnableLogOut(false);
    // The braces hold zero-based argument indexes: {0} takes 1 and {1} takes z, which gives a1bz
    // with no time or module in front.
    Log::Format("a{0}b{1}", 1, "z");
    Log::WarningFormat("w{0}", 2.5);
    Log::ErrorFormat("e{0}", true);
    Log::Exception(std::runtime_error("boom"));
    ASSERT_EQ(log.lines().size(), 4U);
    EXPECT_EQ(log.lines()[0].text, "a1bz");
    EXPECT_EQ(log.lines()[0].severity, LogSeverity::Info);
    EXPECT_EQ(log.lines()[1].text, "w2.5");
    EXPECT_EQ(log.lines()[1].severity, LogSeverity::Warning);
    EXPECT_EQ(log.lines()[2].text, "eTrue");
    EXPECT_EQ(log.lines()[2].severity, LogSeverity::Error);
    EXPECT_EQ(log.lines()[3].severity, LogSeverity::Exception);
    // The full text of an exception line is left open; only its severity and the presence of the
    // message are fixed.
    EXPECT_TRUE(log.contains("boom"));
}

TEST(LogChannels, ARegisteredModuleKeepsItsFirstColour) {
    EXPECT_EQ(&Log::modDebug(), &Log::modDefault());
    const std::vector<std::tuple<const Log*, const char*, const char*>> channels = {
        {&Log::modDefault(), "Debug", "white"},
        {&Log::modInfo(), "Info", "green"},
        {&Log::modWarn(), "Warn", "yellow"},
        {&Log::modError(), "Err", "red"},
    };
    for (const auto& [channel, module, color] : channels) {
        EXPECT_EQ(channel->Module(), module);
        EXPECT_EQ(channel->Color(), color);
    }
    // Create looks the module up by name first. A known name returns the existing channel and the
    // new colour is ignored, so references taken earlier still refer to the one channel.
    const Log& again = Log::Create("Debug", "blue");
    EXPECT_EQ(&again, &Log::modDefault());
    EXPECT_EQ(again.Color(), "white");
    const Log& fresh = Log::Create("Audio", "tan");
    EXPECT_EQ(fresh.Module(), "Audio");
    EXPECT_EQ(fresh.Color(), "tan");
    EXPECT_EQ(&Log::Create("Audio", "red"), &fresh);
}

TEST(LogChannels, ColourNames) {
    // Compared letter for letter, case included: Green is "Green" while Blue is "blue".
    const std::vector<std::pair<std::string, std::string>> names = {
        {Log::Black, "black"},   {Log::Blue, "blue"},   {Log::Brown, "brown"},
        {Log::Gray, "gray"},     {Log::Green, "Green"}, {Log::Pink, "Pink"},
        {Log::Purple, "Pruple"}, {Log::Red, "red"},     {Log::Syan, "syan"},
        {Log::Tan, "tan"},       {Log::White, "white"}, {Log::Yellow, "yellow"},
    };
    for (const auto& [constant, value] : names) {
        EXPECT_EQ(constant, value);
    }
}

namespace logtest {
// Has no stream operator, which sends TextForm to its type-name branch. The named namespace gives
// the type a qualified name that can be compared exactly.
struct Unprintable {};
} // namespace logtest

TEST(TextForm, ValuesAsLogText) {
    // A scoped enum does not convert to a number by itself, so TextForm has to reach for the
    // underlying value, here 3.
    enum class Small { A = 3 };
    EXPECT_EQ(TextForm(std::string("s")), "s");
    EXPECT_EQ(TextForm(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(TextForm(false), "False");
    EXPECT_EQ(TextForm(-12), "-12");
    EXPECT_EQ(TextForm(0.1), "0.1");
    EXPECT_EQ(TextForm(1.5F), "1.5");
    EXPECT_EQ(TextForm('c'), "c");
    EXPECT_EQ(TextForm(Small::A), "3");
    // Not streamable: the type's name. Ours is the same everywhere; the standard library's
    // spelling differs (libc++ adds an inline namespace), so only its core is checked.
    EXPECT_EQ(TextForm(logtest::Unprintable{}), "logtest::Unprintable");
    const std::string vector = TextForm(std::vector<int>{});
    EXPECT_EQ(vector, FullTypeName<std::vector<int>>());
    // With start position 0, rfind can match only at the very beginning, so this is a starts-with
    // check that allows an inline namespace after std::.
    EXPECT_EQ(vector.rfind("std::", 0), 0U) << vector;
    EXPECT_NE(vector.find("vector<int"), std::string::npos) << vector;
}
