// The brush and colour panel as a player meets it: the inkpass program, headless, with scripted
// touches, the local ad network's videos, the trace and screenshots.
#include "platform/prefs/player_prefs.h"
#include "platform/render/texture.h"
#include "support/run_inkpass.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// A 540x1010 window is a 540x960 play column over the 50-point banner: it shows the 1080x1920
// canvas at half size, and canvas (x, y) is window pixel (270 + x / 2, 480 - y / 2), origin top
// left.
struct Point {
    int x, y;
};
constexpr Point kBrushButton{80, 745};  // UIGameMain/BtnBrush at (-380, -530)
constexpr Point kColourTab{355, 205};   // the panel's BtnColor at (170, 550)
constexpr Point kColourWatch{270, 745}; // BtnWatchVedioColor at (0, -530)
constexpr Point kClose{485, 175};       // BtnClose at (430, 610)
/// Colour slot `id` of the 3x3 grid at (0, -10), 270 apart, id 0 at the top left.
Point colourSlot(int id) {
    return {270 + (id % 3 - 1) * 135, 485 + (id / 3 - 1) * 135};
}
// A stroke across the picture's lower half, held down when the run ends.
constexpr Point kStrokeFrom{110, 610};
constexpr Point kStrokeTo{430, 610};

/// Timed input lines for --script.
class Script {
public:
    Script& tap(double t, Point p) { return touch(t, "down", p).touch(t + 0.05, "up", p); }
    /// Down at `t`, then a move every frame for `seconds`; never lifted.
    Script& hold(double t, Point from, Point to, double seconds) {
        touch(t, "down", from);
        const int steps = static_cast<int>(seconds * 60);
        for (int i = 1; i <= steps; ++i) {
            const double f = static_cast<double>(i) / steps;
            touch(t + i / 60.0, "move",
                  {from.x + static_cast<int>((to.x - from.x) * f),
                   from.y + static_cast<int>((to.y - from.y) * f)});
        }
        return *this;
    }
    void write(const fs::path& file) const { testsupport::writeFile(file, m_lines.str()); }

private:
    Script& touch(double t, const char* type, Point p) {
        m_lines << Json{{"t", t}, {"type", type}, {"x", p.x}, {"y", p.y}, {"id", 0}}.dump() << "\n";
        return *this;
    }
    std::ostringstream m_lines;
};

/// The stroke colour of colour id `id`, from the game scene's colour slots.
platform::Color32 strokeColour(int id) {
    const Json scene = Json::parse(
        testsupport::readFile(fs::path(INKPASS_TEST_SOURCE_ASSETS) / "Scenes/Game.scene.json"));
    for (const Json& root : scene["objects"]) {
        if (root["name"] != "UIGameMain") {
            continue;
        }
        for (const Json& child : root["children"]) {
            if (child["name"] != "PlaneBrushColor") {
                continue;
            }
            for (const Json& page : child["children"]) {
                if (page["name"] != "ColorPlane") {
                    continue;
                }
                const Json& button = page["children"][static_cast<std::size_t>(id)]["children"][0];
                for (const Json& component : button["components"]) {
                    if (component["type"] == "Image") {
                        const auto c = component["color"];
                        const auto byte = [&](int i) {
                            return static_cast<std::uint8_t>(
                                std::lround(c[static_cast<std::size_t>(i)].get<double>() * 255));
                        };
                        return {byte(0), byte(1), byte(2), 255};
                    }
                }
            }
        }
    }
    ADD_FAILURE() << "no colour slot " << id << " in the scene";
    return {};
}

/// Pixels of colour `c` (within a few levels) on the stroke's row, from its start to short of
/// the finger (where the brush picture sits).
int strokePixels(const platform::Texture2D& shot, platform::Color32 c) {
    int n = 0;
    const int row = 1010 - kStrokeFrom.y; // the texture's rows count from the bottom
    for (int y = row - 3; y <= row + 3; ++y) {
        for (int x = kStrokeFrom.x + 10; x < kStrokeTo.x - 60; ++x) {
            const platform::Color32 p = shot.getPixel(x, y);
            n += std::abs(p.r - c.r) <= 6 && std::abs(p.g - c.g) <= 6 && std::abs(p.b - c.b) <= 6;
        }
    }
    return n;
}

struct BrushColourRun : ::testing::Test {
    BrushColourRun() {
        dir = testsupport::freshDir(
            "brush_colour", ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Videos close themselves when their 1 s countdown ends, as if watched to the end.
        Json settings = Json::parse(testsupport::readFile(fs::path(INKPASS_TEST_SOURCE_ASSETS) /
                                                          "Datas/sdk_settings.json"));
        settings["localAdNetwork"]["autoClose"] = true;
        settings["localAdNetwork"]["rewardedVideoSeconds"] = 1;
        testsupport::writeFile(dir / "sdk.json", settings.dump());
    }
    /// Runs the program on `script` for `seconds` of game time; the trace's lines.
    std::vector<Json> run(const Script& script, double seconds, const std::string& name) const {
        script.write(dir / (name + ".jsonl"));
        const auto result = testsupport::runInkpass(
            "--headless --window 540x1010 --fixed-dt 0.0166667 --frames " +
            std::to_string(static_cast<int>(seconds * 60)) + " --data-dir " + (dir / "D").string() +
            " --sdk-settings " + (dir / "sdk.json").string() + " --script " +
            (dir / (name + ".jsonl")).string() + " --trace " + (dir / (name + ".trace")).string() +
            " --screenshot " + (dir / (name + ".png")).string());
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return testsupport::readJsonLines(dir / (name + ".trace"));
    }
    [[nodiscard]] std::shared_ptr<platform::Texture2D> shot(const std::string& name) const {
        return platform::Texture2D::loadPng((dir / (name + ".png")).string());
    }
    fs::path dir;
};

/// A line's text field, "" when it has none (const operator[] on a missing key is undefined).
std::string textOf(const Json& line, const char* key) {
    const auto it = line.find(key);
    return it != line.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int countMessages(const std::vector<Json>& trace, int id) {
    int n = 0;
    for (const Json& line : trace) {
        const auto found = line.find("id");
        n += textOf(line, "kind") == "msg" && found != line.end() && *found == id;
    }
    return n;
}

/// The control at `path` was shown with its box around `p`.
bool shownAround(const std::vector<Json>& trace, const std::string& path, Point p) {
    for (const Json& line : trace) {
        if (textOf(line, "kind") == "ui" && textOf(line, "op") == "shown" &&
            textOf(line, "path") == path) {
            // at(): a shown line without its box is a failure, not a read past the object
            const int x = line.at("x"), y = line.at("y"), w = line.at("w"), h = line.at("h");
            if (p.x >= x && p.x < x + w && p.y >= y && p.y < y + h) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

TEST_F(BrushColourRun, AWatchedVideoUnlocksAColourThatDrawsTheStrokeAndSurvivesARestart) {
    // Open the panel, go to the colours, watch a video, wait for the draw, then tap every
    // colour slot: only the one just won answers. Close, and draw.
    Script first;
    first.tap(1.0, kBrushButton).tap(1.5, kColourTab).tap(2.0, kColourWatch);
    for (int id = 1; id <= 8; ++id) {
        first.tap(8.0 + 0.25 * id, colourSlot(id));
    }
    first.tap(10.8, kClose).hold(11.3, kStrokeFrom, kStrokeTo, 0.8);
    const auto trace = run(first, 12.3, "first");

    EXPECT_EQ(countMessages(trace, 50006), 1) << "one video asked for";
    EXPECT_EQ(countMessages(trace, 50007), 1) << "and watched to its reward";
    EXPECT_TRUE(shownAround(trace, "UIGameMain/BtnBrush", kBrushButton));
    EXPECT_TRUE(shownAround(trace, "UIGameMain/PlaneBrushColor/BtnColor", kColourTab));
    EXPECT_TRUE(shownAround(trace, "UIGameMain/PlaneBrushColor/BtnWatchVedioColor", kColourWatch));
    EXPECT_TRUE(shownAround(trace, "UIGameMain/PlaneBrushColor/BtnClose", kClose));

    platform::PlayerPrefs::open(dir / "D");
    const std::string owned = platform::PlayerPrefs::getString("colorlist");
    const int current = platform::PlayerPrefs::getInt("currentcolorid", -1);
    platform::PlayerPrefs::close();
    ASSERT_EQ(owned.rfind("0|", 0), 0U) << owned;
    const int won = std::stoi(owned.substr(2));
    EXPECT_TRUE(won >= 1 && won <= 8) << owned;
    EXPECT_TRUE(shownAround(trace,
                            "UIGameMain/PlaneBrushColor/ColorPlane/Slot" + std::to_string(won) +
                                "/BtnColorSelect",
                            colourSlot(won)));
    EXPECT_EQ(current, won) << "the pick is saved";

    const auto during = shot("first");
    ASSERT_NE(during, nullptr);
    EXPECT_GT(strokePixels(*during, strokeColour(won)), 400) << "the stroke is in the new colour";
    EXPECT_LT(strokePixels(*during, strokeColour(0)), 20) << "and not in the first one";

    // A restart: the first stroke is in the saved colour.
    Script second;
    second.hold(1.0, kStrokeFrom, kStrokeTo, 0.8);
    run(second, 2.0, "second");
    const auto restarted = shot("second");
    ASSERT_NE(restarted, nullptr);
    EXPECT_GT(strokePixels(*restarted, strokeColour(won)), 400);
}
