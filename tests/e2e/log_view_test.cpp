// The on-screen log panel, as a developer sees it: the inkpass program, headless, screenshots.
#include "platform/render/texture.h"
#include "support/run_inkpass.h"
#include "support/scene_copy.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Window pixels of a 540x960 run, origin bottom left: the panel's label (its lower and its upper
// part) and a spot of the panel clear of text, over the level title's band.
constexpr int kTextLeft = 22, kTextRight = 300;
constexpr int kLowerBottom = 580, kLowerTop = 700, kUpperBottom = 820, kUpperTop = 930;
constexpr int kClearX = 160, kClearY = 930;

struct LogViewRun : ::testing::Test {
    LogViewRun() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    /// Runs 40 frames and returns the last one.
    std::shared_ptr<platform::Texture2D> shot(const std::string& more) const {
        const fs::path png = dir / "shot.png";
        const auto run = testsupport::runInkpass(
            "--headless --window 540x960 --fixed-dt 0.0166667 --frames 40 --data-dir " +
            (dir / "D").string() + " --screenshot " + png.string() + more);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return platform::Texture2D::loadPng(png.string());
    }
    fs::path dir =
        fs::path(INKPASS_TEST_TMP) /
        ("logview_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

/// Pale pixels (the panel's text) in a band of the label.
int textPixels(const platform::Texture2D& picture, int bottom, int top) {
    int n = 0;
    for (int y = bottom; y < top; ++y) {
        for (int x = kTextLeft; x < kTextRight; ++x) {
            const platform::Color32 p = picture.getPixel(x, y);
            n += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
        }
    }
    return n;
}

int brightness(platform::Color32 p) {
    return (p.r + p.g + p.b) / 3;
}

} // namespace

TEST_F(LogViewRun, TheDebugViewShowsTheQueueOverTheGameAndTheShippedSceneDoesNot) {
    const auto shipped = shot("");
    ASSERT_TRUE(shipped);
    EXPECT_GT(brightness(shipped->getPixel(kClearX, kClearY)), 200) << "the pale title band";

    const std::string assets = testsupport::sceneCopy(
        dir / "A", [](Json& scene) { testsupport::tuning(scene)["isDebugView"] = true; });
    // The ad SDK's start (and the many lines it queues) comes after the last frame.
    Json settings =
        Json::parse(testsupport::readFile(fs::path(assets) / "Datas/sdk_settings.json"));
    settings["localAdNetwork"]["startLatencySeconds"] = 600;
    testsupport::writeFile(dir / "sdk.json", settings.dump());
    const auto debug =
        shot(" --assets " + assets + " --sdk-settings " + (dir / "sdk.json").string());
    ASSERT_TRUE(debug);
    EXPECT_LT(brightness(debug->getPixel(kClearX, kClearY)), 100) << "the dark panel";
    // The queue's lines (the start-up reports) sit at the bottom of the label, where the
    // newest one is, and leave its top empty.
    EXPECT_GT(textPixels(*debug, kLowerBottom, kLowerTop), 300);
    EXPECT_LT(textPixels(*debug, kUpperBottom, kUpperTop), 20);
}

TEST_F(LogViewRun, F12InAScriptShowsThePanelOfTheShippedSceneAndASecondHidesIt) {
    const fs::path once = dir / "once.jsonl";
    std::ofstream(once) << R"({"t": 0.2, "type": "key", "key": "F12"})"
                        << "\n";
    const auto shown = shot(" --script " + once.string());
    ASSERT_TRUE(shown);
    EXPECT_LT(brightness(shown->getPixel(kClearX, kClearY)), 100);

    const fs::path twice = dir / "twice.jsonl";
    std::ofstream(twice) << R"({"t": 0.2, "type": "key", "key": "F12"})"
                         << "\n"
                         << R"({"t": 0.4, "type": "key", "key": "F12"})"
                         << "\n";
    const auto hidden = shot(" --script " + twice.string());
    ASSERT_TRUE(hidden);
    EXPECT_GT(brightness(hidden->getPixel(kClearX, kClearY)), 200);
}
