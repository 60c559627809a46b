/*
 * Covers the process-wide helpers: trace output, log formatting, the clock and random numbers.
 * Their state is static, so a test that silences the log or fixes the clock puts it back before it
 * ends.
 */
#include "platform/core/core.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace platform;

TEST(Trace, RawLineKeepsInsertionOrder) {
    const std::string path = std::string(INKPASS_TEST_TMP) + "/trace_order.jsonl";
    std::filesystem::create_directories(INKPASS_TEST_TMP);
    {
        Engine engine;
        ASSERT_TRUE(Trace::open(path));
        engine.tick(0.25F);
        Trace::Fields fields;
        // The keys are added as z, then a, so a writer that sorted them would give a different
        // line. The frame number, time and kind are put in front of them.
        fields["z"] = 1;
        fields["a"] = "x";
        Trace::write("custom", fields);
        Debug::setQuiet(true);
        Debug::logError("bad thing");
        Debug::setQuiet(false);
        Trace::close();
    }
    std::ifstream in(path);
    std::string first;
    std::string second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, R"({"f":1,"t":0.25,"kind":"custom","z":1,"a":"x"})");
    EXPECT_EQ(second, R"({"f":1,"t":0.25,"kind":"log","sev":"error","text":"bad thing"})");
}

TEST(Trace, UnwritablePathIsReportedNotFatal) {
    LogCapture log;
    Debug::setQuiet(true);
    EXPECT_FALSE(Trace::open("/nonexistent-dir/trace.jsonl"));
    Debug::setQuiet(false);
    EXPECT_FALSE(Trace::enabled());
    EXPECT_TRUE(log.contains("cannot write"));
}

TEST(Debug, FormatReplacesNumberedPlaceholders) {
    // Index 5 has no argument, so its placeholder stays in the text as written.
    EXPECT_EQ(Debug::format("{1}-{0}-{1} {5}", {"a", "b"}), "b-a-b {5}");
    EXPECT_EQ(Debug::format("no holes", {"x"}), "no holes");
}

TEST(Clock, FixedClockGivesUtcAndLocalCalendarTimes) {
    // 2026-12-23 14:05:09.250 UTC
    Clock::setFixed(1798034709250LL, 8 * 60);
    const DateTime utc = Clock::utcNow();
    EXPECT_EQ(utc, (DateTime{2026, 12, 23, 14, 5, 9, 250}));
    // The offset is given in minutes: 8 * 60 moves 14:05 UTC to 22:05 local time. Advancing by
    // three hours then passes midnight and gives day 24.
    const DateTime local = Clock::localNow();
    EXPECT_EQ(local, (DateTime{2026, 12, 23, 22, 5, 9, 250}));
    Clock::advance(3 * 3600 * 1000);
    EXPECT_EQ(Clock::localNow().day, 24);
    Clock::useSystemClock();
    EXPECT_GT(Clock::unixMillis(), 1798034709250LL - 400LL * 86400 * 1000);
}

TEST(Clock, CalendarEdges) {
    EXPECT_EQ(Clock::fromUnixMillis(0), (DateTime{1970, 1, 1, 0, 0, 0, 0}));
    // One millisecond before the epoch must round down into the previous day, not towards zero.
    EXPECT_EQ(Clock::fromUnixMillis(-1), (DateTime{1969, 12, 31, 23, 59, 59, 999}));
    EXPECT_EQ(Clock::fromUnixMillis(951782400000LL), (DateTime{2000, 2, 29, 0, 0, 0, 0}));
    for (std::int64_t ms : {0LL, -1LL, 951782400000LL, 1798034709250LL, -62135596800000LL}) {
        EXPECT_EQ(Clock::toUnixMillis(Clock::fromUnixMillis(ms)), ms) << ms;
    }
    // It is 1.5 s from 58.500 to midnight and 1 s more after it, across a change of year.
    EXPECT_DOUBLE_EQ(
        Clock::secondsBetween({2026, 12, 31, 23, 59, 58, 500}, {2027, 1, 1, 0, 0, 1, 0}), 2.5);
}

TEST(Random, RangeIsHalfOpenAndCoversEveryValue) {
    Random::seed(7);
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        ++seen[static_cast<std::size_t>(v)];
    }
    for (int count : seen) {
        // An even spread would give about 200 draws per value, so 100 is a loose floor.
        EXPECT_GT(count, 100);
    }
    EXPECT_EQ(Random::range(3, 3), 3);
}
