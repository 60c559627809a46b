// The game on phones, tablets and windows of either orientation, as a player starts it: the
// inkpass program, headless, played by its bot. Every control must lie in the window and clear
// of the banner, the answer areas in the window, and the next-level button must take its tap.
#include "support/run_inkpass.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

struct Box {
    double x = 0, y = 0, w = 0, h = 0; // window pixels, origin top left
    [[nodiscard]] bool inside(int width, int height) const {
        return x >= 0 && y >= 0 && x + w <= width && y + h <= height;
    }
    [[nodiscard]] bool overlaps(const Box& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

Box boxOf(const Json& j) {
    return {j.at("x").get<double>(), j.at("y").get<double>(), j.at("w").get<double>(),
            j.at("h").get<double>()};
}

struct ScreenCase {
    const char* name;
    int width, height;
    int bannerHeight;      // an anchored adaptive banner: 50 points, 90 from 728 wide
    std::string script;    // timed input besides the bot's: a rotation on the way
    double smallestTarget; // drawn size in points: 44 where the column is tall enough to keep
                           // it; smaller buttons take the touches of a 44-point box instead
};

class EveryScreen : public ::testing::TestWithParam<ScreenCase> {
protected:
    fs::path dir = testsupport::freshDir("every_screen", GetParam().name);
};

} // namespace

TEST_P(EveryScreen, PassesALevelAndTapsNextWithEveryControlInTheWindowAndClearOfTheBanner) {
    const ScreenCase& c = GetParam();
    std::string more;
    if (!c.script.empty()) {
        testsupport::writeFile(dir / "turn.jsonl", c.script);
        more = " --script " + (dir / "turn.jsonl").string();
    }
    const auto run = testsupport::runInkpass(
        "--headless --fixed-dt 0.0166667 --autoplay 2 --window " + std::to_string(c.width) + "x" +
        std::to_string(c.height) + " --data-dir " + (dir / "D").string() + " --trace " +
        (dir / "t.jsonl").string() + more);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("autoplay: passed level 2"), std::string::npos) << run.output;

    int width = c.width;
    int height = c.height;
    if (!c.script.empty()) { // the window's size from the turn on
        const Json turn = Json::parse(c.script.substr(0, c.script.find('\n')));
        width = turn.at("w");
        height = turn.at("h");
    }
    const auto lines = testsupport::readJsonLines(dir / "t.jsonl");
    // The banner's box, from its own control line.
    Box banner;
    bool bannerSeen = false;
    for (const Json& line : lines) {
        if (line.value("kind", "") == "ui" && line.value("path", "") == "LocalAdOverlay/AdBanner") {
            banner = boxOf(line);
            bannerSeen = true;
        }
    }
    ASSERT_TRUE(bannerSeen);
    EXPECT_EQ(banner.w, width) << "the screen's width";
    EXPECT_EQ(banner.h, c.bannerHeight);
    EXPECT_EQ(banner.y + banner.h, height) << "along the bottom";

    int nextTaps = 0;
    int levels = 0;
    for (const Json& line : lines) {
        const std::string kind = line.value("kind", "");
        const double t = line.value("t", 0.0);
        if (kind == "msg" && line.value("id", 0) == 50002) {
            ++nextTaps;
        }
        // The first frames lay out the window the run starts in; the turn lands at 0.1 s.
        const bool settled = c.script.empty() || t > 0.09;
        if (kind == "level" && settled) {
            ++levels;
            for (const Json& area : line.at("answers")) {
                EXPECT_TRUE(boxOf(area).inside(width, height)) << line.dump();
            }
        }
        if (kind == "ui" && settled && line.value("op", "") != "hidden") {
            const std::string path = line.value("path", "");
            const Box box = boxOf(line);
            if (box.w < 2 || box.h < 2) {
                continue; // still popping in from nothing
            }
            EXPECT_TRUE(box.inside(width, height)) << line.dump();
            if (path.rfind("LocalAdOverlay/", 0) != 0) {
                EXPECT_FALSE(box.overlaps(banner)) << line.dump();
                EXPECT_GE(std::min(box.w, box.h), c.smallestTarget) << line.dump();
            }
        }
    }
    EXPECT_EQ(nextTaps, 1) << "the tap at the next-level button's centre advanced";
    EXPECT_GE(levels, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, EveryScreen,
    ::testing::Values(ScreenCase{"Portrait360x640", 360, 640, 50, "", 44.0},
                      ScreenCase{"Landscape1280x720", 1280, 720, 90, "", 44.0},
                      // Turned before the first stroke: the column, the level line and the
                      // controls follow in that frame.
                      ScreenCase{"TurnedToLandscape", 390, 844, 90,
                                 "{\"t\":0.1,\"type\":\"window\",\"w\":844,\"h\":390}\n",
                                 // a 300-point column: its buttons are smaller than a finger
                                 20.0}),
    [](const ::testing::TestParamInfo<ScreenCase>& param) {
        return std::string(param.param.name);
    });
