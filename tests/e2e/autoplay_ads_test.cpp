// The ads of whole runs when the network misbehaves: the inkpass program, headless, played by
// its bot over the local ad network with settings files of the test's own. (The 31-level walk
// in autoplay_test.cpp checks the interstitials' pacing.)
#include "support/run_inkpass.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Lines = std::vector<Json>;

bool isMsg(const Json& l, const char* name) {
    return l["kind"] == "msg" && l["name"] == name;
}
bool isAd(const Json& l, const char* op, const char* format) {
    return l["kind"] == "ad" && l["op"] == op && l.value("format", "") == format;
}

struct AdRun : ::testing::Test {
    AdRun() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    /// The shipped settings with `edit` applied to the local ad network's part, as a file.
    std::string settings(const std::function<void(Json&)>& edit) const {
        Json all = Json::parse(
            testsupport::readFile(fs::path(INKPASS_TEST_ASSETS) / "Datas/sdk_settings.json"));
        edit(all["localAdNetwork"]);
        const fs::path file = dir / "sdk_settings.json";
        testsupport::writeFile(file, all.dump(1));
        return file.string();
    }
    testsupport::ProgramResult play(int levels, const std::string& settingsFile,
                                    const std::string& traceName = "trace.jsonl") const {
        return testsupport::runInkpass("--headless --fixed-dt 0.05 --autoplay " +
                                       std::to_string(levels) + " --sdk-settings " + settingsFile +
                                       " --trace " + (dir / traceName).string() + " --data-dir " +
                                       (dir / ("D_" + traceName)).string());
    }
    [[nodiscard]] Lines trace(const std::string& name = "trace.jsonl") const {
        return testsupport::readJsonLines(dir / name);
    }

    fs::path dir =
        fs::path(INKPASS_TEST_TMP) /
        ("adrun_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

} // namespace

struct SilentCase {
    const char* name;
    std::function<void(Json&)> edit;
};

class SilentAdRun : public AdRun, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentAdRun, ThePassThatAskedForAnInterstitialStillLeadsOnThroughTheNextLevelButton) {
    const auto run = play(4, settings(GetParam().edit));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("autoplay: passed level 4"), std::string::npos) << run.output;
    int asked = 0;
    int answered = 0;
    for (const Json& l : trace()) {
        asked += isMsg(l, "GamePassLevelSetCount");
        answered += isMsg(l, "GamePassLevelSetCountReturn");
        EXPECT_FALSE(isAd(l, "shown", "interstitial"));
    }
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(answered, 0);
}

INSTANTIATE_TEST_SUITE_P(
    AdRun, SilentAdRun,
    ::testing::Values(SilentCase{"interstitial_never_answers",
                                 [](Json& n) { n["failures"]["interstitial"] = "never_answers"; }},
                      SilentCase{"network_never_starts",
                                 [](Json& n) { n["failures"]["start"] = true; }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdRun, AMalformedSettingsFileIsOneErrorLineAndTheGamePlaysWithoutAds) {
    const fs::path file = dir / "broken.json";
    testsupport::writeFile(file, R"({"ads": {"appId": "not-an-id-at-all"}})");
    const auto run = play(1, file.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("autoplay: passed level 1"), std::string::npos) << run.output;
    int errors = 0;
    for (const Json& l : trace()) {
        if (l["kind"] == "log" && l["sev"] == "error") {
            ++errors;
            const std::string text = l["text"];
            EXPECT_NE(text.find("broken.json"), std::string::npos) << text;
            EXPECT_NE(text.find("ads.appId"), std::string::npos) << text;
            EXPECT_EQ(text.find("not-an-id-at-all"), std::string::npos) << text;
        }
        EXPECT_FALSE(l["kind"] == "ad" && l["op"] == "load") << "ads are off: " << l.dump();
    }
    EXPECT_EQ(errors, 1);
}

namespace {

/// Game time of the first `ad` line with `op` and `format` at or after `from`; -1 if none.
double adTime(const Lines& trace, const char* op, const char* format, double from = 0.0) {
    for (const Json& l : trace) {
        if (isAd(l, op, format) && l["t"].get<double>() >= from) {
            return l["t"].get<double>();
        }
    }
    return -1.0;
}

/// The frame, kind, op or name and format of every `ad` and `msg` line: what a repeat must match.
std::vector<std::string> adTraffic(const Lines& trace) {
    std::vector<std::string> traffic;
    for (const Json& l : trace) {
        if (l["kind"] == "ad" || l["kind"] == "msg") {
            traffic.push_back(std::to_string(l["f"].get<long long>()) + " " +
                              l.value("op", l.value("name", "")) + " " + l.value("format", ""));
        }
    }
    return traffic;
}

} // namespace

// A run of fixed frames runs far faster than real time headless; the network's latencies and
// self-closes must still be game seconds, or no two runs would see the ads at the same frames.
TEST_F(AdRun, InAFixedFrameRunTheAdNetworkCountsGameSecondsAndRepeatsFrameForFrame) {
    const auto file = settings([](Json& n) {
        n["startLatencySeconds"] = 0.4;
        n["loadLatencySeconds"] = 1.0;
        n["interstitialAutoCloseSeconds"] = 3.0;
    });
    const auto first = play(4, file, "first.jsonl");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const Lines trace = this->trace("first.jsonl");
    constexpr double kFrame = 0.05;
    const auto withinAFrame = [](double actual, double expected) {
        return std::abs(actual - expected) <= kFrame + 1e-6;
    };
    const double started = adTime(trace, "start_succeeded", "");
    EXPECT_TRUE(withinAFrame(started, 0.4)) << started;
    const double loading = adTime(trace, "load", "interstitial");
    const double loaded = adTime(trace, "loaded", "interstitial");
    EXPECT_TRUE(withinAFrame(loaded, loading + 1.0)) << loading << " -> " << loaded;
    const double shown = adTime(trace, "show", "interstitial");
    ASSERT_GT(shown, 0.0);
    const double closed = adTime(trace, "closed", "interstitial", shown);
    EXPECT_TRUE(withinAFrame(closed, shown + 3.0)) << shown << " -> " << closed;

    const auto second = play(4, file, "second.jsonl");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(adTraffic(this->trace("second.jsonl")), adTraffic(trace));
}
