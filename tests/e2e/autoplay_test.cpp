// The whole game, as a player starts it: the inkpass program, headless, played by its bot.
#include "platform/prefs/player_prefs.h"
#include "support/run_inkpass.h"
#include "support/scene_copy.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

int runInkpass(const std::string& args, std::string* output = nullptr) {
    const auto result = testsupport::runInkpass(args);
    if (output != nullptr) {
        *output = result.output;
    }
    return result.exitCode;
}

std::vector<Json> readLines(const fs::path& path) {
    return testsupport::readJsonLines(path);
}

/// Index of the first line at or after `from` matching `pred`, or -1.
template <class P> long find(const std::vector<Json>& lines, P pred, long from = 0) {
    for (long i = from; i < static_cast<long>(lines.size()); ++i) {
        if (pred(lines[static_cast<std::size_t>(i)])) {
            return i;
        }
    }
    return -1;
}

auto msg(int id) {
    return [id](const Json& l) { return l["kind"] == "msg" && l["id"] == id; };
}

auto analytics(const std::string& name, const Json& data) {
    return [name, data](const Json& l) {
        return l["kind"] == "analytics" && l.value("op", "") == "event" && l["name"] == name &&
               l["data"] == data;
    };
}

/// A store in `data` that starts the game on picture set `set`, past the new-player tips.
void storeSet(const fs::path& data, int set) {
    platform::PlayerPrefs::open(data);
    platform::PlayerPrefs::setInt("currentlevel", set - 1);
    platform::PlayerPrefs::setInt("newplayer", 0);
    platform::PlayerPrefs::close();
}

struct Autoplay : ::testing::Test {
    Autoplay() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    int play(const std::string& trace, std::string* output = nullptr,
             const std::string& more = "") const {
        return runInkpass("--headless --fixed-dt 0.0166667 --autoplay 1 --trace " +
                              (dir / trace).string() + " --data-dir " + data.string() + more,
                          output);
    }
    /// The options that run the game scene with its debug lines on.
    [[nodiscard]] std::string debugScene() const {
        return " --assets " + testsupport::sceneCopy(dir / "A", [](Json& scene) {
                   testsupport::tuning(scene)["isDebug"] = true;
               });
    }
    // One folder a test: ctest runs them side by side.
    fs::path dir = fs::path(INKPASS_TEST_TMP) /
                   ("autoplay_" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::path data = dir / "D";
};

} // namespace

TEST_F(Autoplay, PassesTheFirstLevelThroughRealTouchesAndRecordsItEverywhere) {
    std::string output;
    // Debug lines on, so the trace shows the answer entries. At this size the bot's stroke
    // outlasts the half second before a new player's start is reported, as a person's does.
    ASSERT_EQ(play("first.jsonl", &output, debugScene() + " --window 720x1280"), 0) << output;
    const auto trace = readLines(dir / "first.jsonl");

    const long joined = find(trace, msg(60001));
    ASSERT_GE(joined, 0) << output;
    EXPECT_EQ(trace[static_cast<std::size_t>(joined)]["args"], Json::array({1}));
    EXPECT_GE(find(trace, analytics("level", {{"0001", "enter"}})), 0);
    EXPECT_GE(find(trace, [](const Json& l) { return l["kind"] == "level" && l["set"] == 1; }), 0);
    const long complete = find(trace, msg(60003));
    ASSERT_GT(complete, joined);
    // The three answer entries of the stroke, counted before the pass.
    long entry = joined;
    for (int n = 1; n <= 3; ++n) {
        const std::string text = "画过了" + std::to_string(n) + "个点";
        entry = find(
            trace,
            [&](const Json& l) {
                return l["kind"] == "log" && l.value("text", "").find(text) != std::string::npos;
            },
            entry + 1);
        ASSERT_GT(entry, joined) << text;
        EXPECT_LT(entry, complete) << text;
    }
    EXPECT_GT(find(trace, analytics("level", {{"0001", "complete"}}), complete), complete);
    EXPECT_EQ(find(trace, msg(60002)), -1) << "the bot's stroke must not fail";
    EXPECT_GE(find(trace, analytics("GameStart", {{"level", "0001"}})), 0);

    // The data folder holds the progress and both services' records.
    platform::PlayerPrefs::open(data);
    EXPECT_EQ(platform::PlayerPrefs::getString("leveljoin"), "1");
    EXPECT_EQ(platform::PlayerPrefs::getInt("newplayer"), 1);
    EXPECT_EQ(platform::PlayerPrefs::getInt("registertackingio"), 1);
    EXPECT_EQ(platform::PlayerPrefs::getInt("currentlevel", -1), 1)
        << "the pass is kept: the next start opens level 2";
    platform::PlayerPrefs::close();
    const auto events = readLines(data / "analytics.jsonl");
    EXPECT_GE(
        find(events,
             [](const Json& l) {
                 return l.value("name", "") == "level" && l["data"] == Json{{"0001", "complete"}};
             }),
        0);
    const auto tracking = readLines(data / "tracking.jsonl");
    const long registered =
        find(tracking, [](const Json& l) { return l.value("op", "") == "register"; });
    ASSERT_GE(registered, 0);
    EXPECT_GT(find(tracking, [](const Json& l) { return l.value("op", "") == "login"; }),
              registered);
}

TEST_F(Autoplay, ASecondLaunchOfAStillNewPlayerEntersTheSetAgainButDoesNotRegisterAgain) {
    ASSERT_EQ(play("first.jsonl"), 0);
    // The shipped scene has its debug lines off, from the very first one (a new player's
    // store lacks keys, which the data manager reports on the debug channel).
    for (const Json& line : readLines(dir / "first.jsonl")) {
        if (line["kind"] == "log") {
            EXPECT_EQ(line.value("text", "").find("> Debug|"), std::string::npos) << line.dump();
        }
    }
    const auto trackingBefore = readLines(data / "tracking.jsonl").size();
    ASSERT_EQ(play("second.jsonl"), 0);
    const auto trace = readLines(dir / "second.jsonl");
    // A player still at the first levels counts as new, and a new player's entered sets are
    // forgotten at every launch, so set 1 is announced again.
    EXPECT_GE(find(trace, msg(60001)), 0);
    EXPECT_GE(find(trace, msg(60003)), 0);
    const auto tracking = readLines(data / "tracking.jsonl");
    for (std::size_t i = trackingBefore; i < tracking.size(); ++i) {
        const std::string op = tracking[i].value("op", "");
        EXPECT_NE(op, "register");
        EXPECT_NE(op, "login") << "a player still new neither registers nor logs in again";
    }
}

TEST_F(Autoplay, WalksAllThirtySetsThroughTheNextLevelButtonAndComesBackToTheFirst) {
    std::string output;
    // Every third pass brings an interstitial, which closes itself for the bot.
    ASSERT_EQ(runInkpass("--headless --fixed-dt 0.0166667 --autoplay 31 --trace " +
                             (dir / "all.jsonl").string() + " --data-dir " + data.string(),
                         &output),
              0)
        << output;
    const auto trace = readLines(dir / "all.jsonl");
    std::vector<int> sets;
    std::vector<Json> nextArgs;
    int passes = 0;
    int nextShownWithAPass = 0;
    long long passFrame = -1;
    for (const Json& l : trace) {
        if (l["kind"] == "level") {
            sets.push_back(l["set"].get<int>());
        } else if (l["kind"] == "msg" && l["id"] == 60003) {
            ++passes;
            passFrame = l["f"].get<long long>();
        } else if (l["kind"] == "msg" && l["id"] == 50002) {
            nextArgs.push_back(l["args"]);
            EXPECT_EQ(static_cast<int>(nextArgs.size()), passes) << "one lead-on per pass";
        } else if (l["kind"] == "ui" && l["op"] == "shown" && l["path"] == "UIGameMain/BtnNext") {
            nextShownWithAPass += l["f"] == passFrame ? 1 : 0;
        }
    }
    std::vector<int> expectedSets;
    std::vector<Json> expectedArgs;
    for (int i = 0; i <= 30; ++i) {
        expectedSets.push_back(i % 30 + 1);
        if (i > 0) {
            expectedArgs.push_back(Json::array({i}));
        }
    }
    EXPECT_EQ(sets, expectedSets);
    EXPECT_EQ(nextArgs, expectedArgs);
    EXPECT_EQ(passes, 31);
    EXPECT_EQ(nextShownWithAPass, 31) << "the pass brings up the next-level button";
    EXPECT_EQ(find(trace, msg(60002)), -1) << output;
    EXPECT_GE(find(trace, analytics("level", {{"0030", "next"}})), 0);
    const auto ad = [](const std::string& op, const std::string& format) {
        return [op, format](const Json& l) {
            return l["kind"] == "ad" && l.value("op", "") == op && l.value("format", "") == format;
        };
    };
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(), ad("closed", "interstitial")), 10)
        << "one interstitial came and went for each third pass";
    // Every third pass asks for an interstitial; its close answers once, and only then does the
    // pass's celebration play; the next interstitial is asked for at once.
    const auto right = [](const Json& l) {
        return l["kind"] == "sound" && l["op"] == "play" && l["path"] == "Sounds/right";
    };
    int pass = 0;
    for (long i = find(trace, msg(60003)); i >= 0; i = find(trace, msg(60003), i + 1)) {
        ++pass;
        SCOPED_TRACE("pass " + std::to_string(pass));
        long next = find(trace, msg(60003), i + 1);
        next = next < 0 ? static_cast<long>(trace.size()) : next;
        const auto before = [next](long at) { return at >= 0 && at < next; };
        const long asked = find(trace, msg(60005), i);
        if (pass % 3 != 0) {
            EXPECT_FALSE(before(asked));
            continue;
        }
        ASSERT_TRUE(before(asked));
        const long closed = find(trace, ad("closed", "interstitial"), asked);
        const long answered = find(trace, msg(60006), closed);
        ASSERT_TRUE(before(closed) && before(answered));
        EXPECT_FALSE(before(find(trace, msg(60006), answered + 1))) << "answered once";
        EXPECT_EQ(find(trace, right, asked), find(trace, right, answered))
            << "no celebration before the close";
        EXPECT_TRUE(before(find(trace, right, answered))) << "the celebration after it";
        EXPECT_TRUE(before(find(trace, ad("load", "interstitial"), answered)));
    }
    EXPECT_EQ(find(trace, ad("clicked", "banner")), -1) << "the bot taps the game, not the ads";
    EXPECT_EQ(find(trace, ad("clicked", "interstitial")), -1);

    platform::PlayerPrefs::open(data);
    EXPECT_EQ(platform::PlayerPrefs::getInt("currentlevel", -1), 31)
        << "the last pass is kept, though the bot quit without leading on";
    platform::PlayerPrefs::close();
}

TEST_F(Autoplay, RejectsABadLevelCount) {
    std::string output;
    EXPECT_EQ(runInkpass("--headless --autoplay zero", &output), 2);
    EXPECT_NE(output.find("--autoplay"), std::string::npos) << output;
}

namespace {

class AutoplaySets : public Autoplay, public ::testing::WithParamInterface<int> {};

} // namespace

// Sets whose first area lies near the picture's edge: the stroke must still start inside the
// window and on the picture. (`make bench` plays all thirty.)
TEST_P(AutoplaySets, PassesASetWhoseFirstAreaIsNearTheEdge) {
    const int set = GetParam();
    storeSet(data, set);
    std::string output;
    EXPECT_EQ(play("trace.jsonl", &output), 0) << output;
    const auto lines = readLines(dir / "trace.jsonl");
    EXPECT_GE(find(lines, [set](const Json& l) { return l["kind"] == "level" && l["set"] == set; }),
              0);
    EXPECT_GE(find(lines, msg(60003)), 0) << "GameMainDrawLIneComplete: the set was passed";
    EXPECT_EQ(output.find("autoplay: the stroke failed"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(EdgeSets, AutoplaySets, ::testing::Values(5, 25));

// Every set, one run each: too long for every test run, so `make bench` asks for it.
TEST_F(Autoplay, PassesEveryOneOfTheThirtySets) {
    if (std::getenv("INKPASS_AUTOPLAY_ALL_SETS") == nullptr) {
        GTEST_SKIP() << "set INKPASS_AUTOPLAY_ALL_SETS=1 (make bench does)";
    }
    for (int set = 1; set <= 30; ++set) {
        SCOPED_TRACE("set " + std::to_string(set));
        fs::remove_all(data);
        storeSet(data, set);
        std::string output;
        EXPECT_EQ(play("trace.jsonl", &output), 0) << output;
        EXPECT_GE(find(readLines(dir / "trace.jsonl"), msg(60003)), 0);
    }
}

// A settings file the game cannot use is named in one line, the built-in defaults stand, and
// the rest of the start goes on: the bot still plays.
TEST_F(Autoplay, AnUnusableSdkSettingsFileIsNamedAndTheRunGoesOn) {
    const fs::path overflow = dir / "overflow.json";
    testsupport::writeFile(overflow, R"({"localAdNetwork": {"fill": 1e999}})");
    for (const fs::path& settings : {dir, overflow}) {
        SCOPED_TRACE(settings.string());
        std::string output;
        EXPECT_EQ(play("trace.jsonl", &output, " --sdk-settings " + settings.string()), 0)
            << output;
        EXPECT_NE(output.find("SDK settings " + settings.string() + ": "), std::string::npos)
            << output;
        EXPECT_GE(find(readLines(dir / "trace.jsonl"), msg(60003)), 0) << "the bot played";
    }
}
