// The first level's tip as a new player meets it: the inkpass program, headless, screenshots,
// scripted strokes and the trace.
#include "platform/prefs/player_prefs.h"
#include "platform/render/texture.h"
#include "support/run_inkpass.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// A 540x960 window: the picture is 540 across, its top at y 135 from the top of the window, and
// its caption takes the top 75 pixels of it.
constexpr int kWidth = 540, kHeight = 960;
constexpr int kPictureTop = 135, kPictureBottom = 675, kCaptionBottom = 210;

struct Point {
    double x = 0, y = 0; // window pixels, origin top left
};

struct Box {
    double x = 0, y = 0, w = 0, h = 0; // origin top left
    [[nodiscard]] bool contains(Point p) const {
        return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
    }
};

Box boxOf(const Json& j) {
    return {j["x"].get<double>(), j["y"].get<double>(), j["w"].get<double>(), j["h"].get<double>()};
}

double distanceToRoute(Point p, const std::vector<Point>& route) {
    double best = 1e9;
    for (std::size_t i = 1; i < route.size(); ++i) {
        const Point a = route[i - 1];
        const Point b = route[i];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length2 = dx * dx + dy * dy;
        const double t = length2 > 0
                             ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0)
                             : 0.0;
        best = std::min(best, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
    }
    return best;
}

struct Shot {
    std::shared_ptr<platform::Texture2D> shot;
    std::vector<Json> trace;

    /// The pixel at a window point with the origin at the top left.
    [[nodiscard]] platform::Color32 at(int x, int y) const {
        return shot->getPixel(x, kHeight - 1 - y);
    }
    /// The tip lines of the trace, in order.
    [[nodiscard]] std::vector<Json> tipLines() const {
        std::vector<Json> out;
        std::copy_if(trace.begin(), trace.end(), std::back_inserter(out),
                     [](const Json& l) { return l["kind"] == "tip"; });
        return out;
    }
    [[nodiscard]] double timeOf(int messageId) const {
        for (const Json& l : trace) {
            if (l["kind"] == "msg" && l["id"] == messageId) {
                return l["t"].get<double>();
            }
        }
        return -1.0;
    }
};

struct NewbieTipRun : ::testing::Test {
    NewbieTipRun() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    /// A fresh player folder, or one whose store says the player has been here before.
    [[nodiscard]] fs::path player(const std::string& name, bool returning) {
        const fs::path data = dir / (name + std::to_string(++m_players));
        fs::create_directories(data);
        if (returning) {
            platform::PlayerPrefs::open(data);
            platform::PlayerPrefs::setInt("newplayer", 0);
            platform::PlayerPrefs::setInt("currentlevel", 0);
            platform::PlayerPrefs::close();
        }
        return data;
    }
    [[nodiscard]] Shot run(const fs::path& data, int frames, const std::string& more = "") const {
        const std::string stem = data.filename().string() + "_" + std::to_string(frames);
        const fs::path png = dir / (stem + ".png");
        const fs::path trace = dir / (stem + ".jsonl");
        const auto result = testsupport::runInkpass(
            "--headless --window 540x960 --fixed-dt 0.0166667 --frames " + std::to_string(frames) +
            " --data-dir " + data.string() + " --screenshot " + png.string() + " --trace " +
            trace.string() + more);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return {platform::Texture2D::loadPng(png.string()), testsupport::readJsonLines(trace)};
    }
    int m_players = 0;
    fs::path dir = fs::path(INKPASS_TEST_TMP) /
                   ("newbie_tip_" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

/// Where a new player's screen differs from a returning player's, outside the bubble: the hand
/// and its trail. Returns their centre, and counts differing pixels over the caption.
Point handCentre(const Shot& fresh, const Shot& returning, const Box& bubble, int* overCaption) {
    double sx = 0, sy = 0;
    int n = 0;
    *overCaption = 0;
    for (int y = kPictureTop; y < kPictureBottom; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const platform::Color32 a = fresh.at(x, y);
            const platform::Color32 b = returning.at(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 30) {
                continue;
            }
            if (y < kCaptionBottom) {
                ++*overCaption;
            }
            if (!bubble.contains({static_cast<double>(x), static_cast<double>(y)})) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    }
    EXPECT_GT(n, 200) << "no hand on the picture";
    return n > 0 ? Point{sx / n, sy / n} : Point{-1, -1};
}

/// The share of pure white pixels in a box: the bubble's fill where it is shown.
double whiteShare(const Shot& r, const Box& box) {
    int white = 0, all = 0;
    for (int y = static_cast<int>(box.y) + 10; y < static_cast<int>(box.y + box.h) - 10; ++y) {
        for (int x = static_cast<int>(box.x) + 10; x < static_cast<int>(box.x + box.w) - 10; ++x) {
            const platform::Color32 p = r.at(x, y);
            white += p.r == 255 && p.g == 255 && p.b == 255 ? 1 : 0;
            ++all;
        }
    }
    return all > 0 ? static_cast<double>(white) / all : 0.0;
}

std::vector<Point> routeOf(const Json& tipLine) {
    std::vector<Point> out;
    for (const Json& p : tipLine["route"]) {
        out.push_back({p["x"].get<double>(), p["y"].get<double>()});
    }
    return out;
}

/// A script: a stroke on the grass at the bottom left that meets no answer (fails), then one
/// along `route` (passes).
std::string failThenFollow(const std::vector<Point>& route) {
    std::ostringstream out;
    auto line = [&](double t, const char* type, Point p) {
        out << Json{{"t", t}, {"type", type}, {"x", p.x}, {"y", p.y}, {"id", 0}}.dump() << "\n";
    };
    // A short stroke low on the picture, far from the answers.
    line(0.5, "down", {60, 600});
    for (int k = 1; k <= 5; ++k) {
        line(0.5 + k / 60.0, "move", {60.0 + 10 * k, 600});
    }
    line(0.6, "up", {110, 600});
    double t = 1.5;
    line(t, "down", route.front());
    for (std::size_t i = 1; i < route.size(); ++i) {
        for (int k = 1; k <= 8; ++k) {
            t += 1 / 60.0;
            const Point a = route[i - 1], b = route[i];
            line(t, "move", {a.x + (b.x - a.x) * k / 8, a.y + (b.y - a.y) * k / 8});
        }
    }
    line(t + 1 / 60.0, "up", route.back());
    return out.str();
}

} // namespace

TEST_F(NewbieTipRun, ANewPlayerSeesTheHandMoveAlongTheStringAndAReturningPlayerSeesNoTip) {
    // A folder each: leaving at the first level stores the player as new again.
    const Shot early = run(player("new", false), 60); // 1.0 s
    const Shot late = run(player("new", false), 108); // 1.8 s
    const Shot earlyBack = run(player("back", true), 60);
    const Shot lateBack = run(player("back", true), 108);
    ASSERT_TRUE(early.shot && late.shot && earlyBack.shot && lateBack.shot);

    EXPECT_TRUE(earlyBack.tipLines().empty()) << "a returning player gets no tip";
    EXPECT_TRUE(lateBack.tipLines().empty());
    const auto lines = early.tipLines();
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines.front()["op"], "shown");
    const Box bubble = boxOf(lines.front()["bubble"]);
    const std::vector<Point> route = routeOf(lines.front());
    EXPECT_GE(bubble.y, kCaptionBottom) << "the bubble is below the caption";
    // The route and the bubble against the level's answer areas.
    const auto level = std::find_if(early.trace.begin(), early.trace.end(),
                                    [](const Json& l) { return l["kind"] == "level"; });
    ASSERT_NE(level, early.trace.end());
    for (const Json& answer : (*level)["answers"]) {
        const Box a = boxOf(answer);
        const Point centre{a.x + a.w / 2, a.y + a.h / 2};
        EXPECT_LT(distanceToRoute(centre, route), 1.0) << "the way passes every answer";
        EXPECT_TRUE(a.x + a.w <= bubble.x || bubble.x + bubble.w <= a.x || a.y + a.h <= bubble.y ||
                    bubble.y + bubble.h <= a.y)
            << "the bubble covers an answer";
    }
    EXPECT_GT(whiteShare(early, bubble), 0.6) << "the bubble is on screen";
    EXPECT_LT(whiteShare(earlyBack, bubble), 0.3);

    int overCaption = 0;
    const Point at1 = handCentre(early, earlyBack, bubble, &overCaption);
    EXPECT_EQ(overCaption, 0) << "something of the tip over the caption at 1.0 s";
    const Point at18 = handCentre(late, lateBack, bubble, &overCaption);
    EXPECT_EQ(overCaption, 0) << "something of the tip over the caption at 1.8 s";
    EXPECT_GT(std::hypot(at18.x - at1.x, at18.y - at1.y), 30.0) << "the hand has moved on";
    for (const Point p : {at1, at18}) {
        EXPECT_GT(p.y, kCaptionBottom);
        EXPECT_LT(p.y, kPictureBottom);
        EXPECT_LT(distanceToRoute(p, route), 60.0) << "the hand is off the string";
    }
    EXPECT_GT(at18.x, at1.x) << "from the boy's hand towards the kite";
}

TEST_F(NewbieTipRun, TheTipGoesAtAStrokeReturnsAfterAFailAndIsGoneAfterThePass) {
    // The way the tip shows, read from its own trace line, is what the script follows.
    const Shot first = run(player("probe", false), 2);
    const auto shown = first.tipLines();
    ASSERT_FALSE(shown.empty());
    const Box bubble = boxOf(shown.front()["bubble"]);
    testsupport::writeFile(dir / "script.jsonl", failThenFollow(routeOf(shown.front())));
    const std::string script = " --script " + (dir / "script.jsonl").string();

    const Shot afterFail = run(player("fail", false), 72, script);  // 1.2 s
    const Shot afterPass = run(player("pass", false), 180, script); // 3.0 s
    ASSERT_TRUE(afterFail.shot && afterPass.shot);
    const double failed = afterPass.timeOf(60002);
    const double passed = afterPass.timeOf(60003);
    ASSERT_GT(failed, 0.0) << "the first stroke fails";
    ASSERT_GT(passed, failed) << "following the tip's way passes the level";

    // shown, hidden at the first press, shown again once the fail's wrong mark has gone (half a
    // second), hidden at the second press, and nothing more (the quit's own line aside).
    const auto lines = afterPass.tipLines();
    ASSERT_GE(lines.size(), 4U);
    EXPECT_EQ(lines[0]["op"], "shown");
    EXPECT_EQ(lines[1]["op"], "hidden");
    EXPECT_NEAR(lines[1]["t"].get<double>(), 0.5, 0.02);
    EXPECT_EQ(lines[2]["op"], "shown");
    EXPECT_NEAR(lines[2]["t"].get<double>(), failed + 0.5, 0.02);
    EXPECT_EQ(lines[3]["op"], "hidden");
    EXPECT_NEAR(lines[3]["t"].get<double>(), 1.5, 0.02);
    for (std::size_t i = 4; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["op"], "hidden");
    }

    EXPECT_GT(whiteShare(afterFail, bubble), 0.6) << "back on screen after the fail";
    EXPECT_LT(whiteShare(afterPass, bubble), 0.3) << "gone from the finished picture";
}
