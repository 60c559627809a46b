/*
 * Checks SafeAreaFitter at two levels: the pure anchor arithmetic through a table of rectangles,
 * then the fitter on a panel in a running canvas. The second group changes the static screen
 * insets or size, ticks so the fitter can react, and compares world corners in window pixels. One
 * test also compares rendered pixels before and after, to show that content outside the panel does
 * not move.
 */
#include "tools/safe_area_fitter.h"

#include "platform/ui/image.h"
#include "tools_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using inkpass::SafeAreaFitter;
using platform::Rect;
using platform::ScreenInsets;
using platform::Vector3;

struct AnchorCase {
    // Becomes the test's name suffix, so it must be unique within the table and hold no spaces or
    // punctuation.
    std::string name;
    Rect parent;
    Rect safe;
    Rect anchors; // x, y: the min anchor; width, height: max - min
};

class SafeAreaAnchors : public ::testing::TestWithParam<AnchorCase> {};

// Each anchor is (safe edge - parent edge) / parent size, held within 0 to 1. For
// ParentAcrossTheNotch the top is (880 - 800) / 160 = 0.5; for ParentInsideTheSafeArea the left
// would be (0 - 100) / 200 = -0.5 and becomes 0. An empty parent gives zeros instead of a division
// by zero.
TEST_P(SafeAreaAnchors, AreTheSafeAreasShareOfTheParent) {
    const AnchorCase& c = GetParam();
    const Rect a = SafeAreaFitter::anchorsFor(c.parent, c.safe);
    EXPECT_NEAR(a.xMin(), c.anchors.xMin(), 1e-5F);
    EXPECT_NEAR(a.yMin(), c.anchors.yMin(), 1e-5F);
    EXPECT_NEAR(a.xMax(), c.anchors.xMax(), 1e-5F);
    EXPECT_NEAR(a.yMax(), c.anchors.yMax(), 1e-5F);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SafeAreaAnchors,
    ::testing::Values(
        AnchorCase{"WholeScreen", {0, 0, 540, 960}, {0, 0, 540, 960}, {0, 0, 1, 1}},
        AnchorCase{"TopNotch", {0, 0, 540, 960}, {0, 0, 540, 864}, {0, 0, 1, 0.9F}},
        AnchorCase{"EveryEdge", {0, 0, 500, 1000}, {50, 100, 400, 700}, {0.1F, 0.1F, 0.8F, 0.7F}},
        AnchorCase{"ParentInsideTheSafeArea", {100, 100, 200, 200}, {0, 0, 540, 960}, {0, 0, 1, 1}},
        AnchorCase{"ParentAcrossTheNotch", {0, 800, 540, 160}, {0, 0, 540, 880}, {0, 0, 1, 0.5F}},
        AnchorCase{"EmptyParent", {0, 0, 0, 0}, {0, 0, 540, 960}, {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<AnchorCase>& param) { return param.param.name; });

/// A full-screen panel with the fitter and a 100-pixel header bar anchored to its top.
struct Fitted : toolstest::World {
    Fitted() {
        panel = &add("SafePanel");
        auto& rt = rect(*panel);
        rt.setAnchorMin({0, 0});
        rt.setAnchorMax({1, 1});
        rt.setSizeDelta({0, 0});
        fitter = &panel->addComponent<SafeAreaFitter>();
        header = &add("Header", panel);
        auto& h = rect(*header);
        h.setAnchorMin({0, 1});
        h.setAnchorMax({1, 1});
        h.setPivot({0.5F, 1});
        h.setSizeDelta({0, 200}); // 100 pixels at half scale
        header->addComponent<platform::Image>().setColor(platform::Color::red());
        other = &add("Other");
        rect(*other).setAnchoredPosition({0, -600}); // a sibling of the panel, low down
        other->addComponent<platform::Image>().setColor(platform::Color::blue());
    }
    // The insets are static state and would otherwise carry over into the next test.
    ~Fitted() { platform::Screen::setSafeAreaInsets({}); }

    // Corner 0 is the bottom left and corner 2 the top right, which is enough for an unrotated
    // rectangle.
    static Rect onScreen(platform::GameObject& go) {
        Vector3 c[4];
        rect(go).getWorldCorners(c);
        return Rect::minMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
    }
    static void expectRect(Rect actual, Rect expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3F);
        EXPECT_NEAR(actual.y, expected.y, 1e-3F);
        EXPECT_NEAR(actual.width, expected.width, 1e-3F);
        EXPECT_NEAR(actual.height, expected.height, 1e-3F);
    }

    platform::GameObject* panel = nullptr;
    platform::GameObject* header = nullptr;
    platform::GameObject* other = nullptr;
    SafeAreaFitter* fitter = nullptr;
};

TEST(SafeAreaFitter, ATopInsetMovesThePanelsTopDownAndNothingElse) {
    Fitted world;
    world.tick();
    Fitted::expectRect(Fitted::onScreen(*world.panel), {0, 0, 540, 960});
    Fitted::expectRect(Fitted::onScreen(*world.header), {0, 860, 540, 100});
    const Rect otherBefore = Fitted::onScreen(*world.other);
    world.draw();
    // A copy is needed because the next draw replaces world.pixels.
    const auto before = world.pixels;

    platform::Screen::setSafeAreaInsets(ScreenInsets{80, 0, 0, 0});
    world.tick(); // refits on the next frame
    Fitted::expectRect(Fitted::onScreen(*world.panel), {0, 0, 540, 880});
    // The header hangs from the panel's top edge, so its bottom goes from 960 - 100 = 860 to 880 -
    // 100 = 780.
    Fitted::expectRect(Fitted::onScreen(*world.header), {0, 780, 540, 100});
    Fitted::expectRect(Fitted::onScreen(*world.other), otherBefore);
    world.draw();
    EXPECT_EQ(world.at(270, 800), (platform::Color32{255, 0, 0, 255})); // the header, moved down
    EXPECT_EQ(world.at(270, 900), (platform::Color32{0, 0, 0, 255}));   // under the notch
    // Rows below the header's new place are as they were.
    for (int y = 0; y < 700; y += 7) {
        for (int x = 0; x < 540; x += 9) {
            // The saved rows run from the top down while y counts from the bottom, hence 959 - y.
            // ASSERT stops at the first mismatch instead of reporting thousands of them.
            ASSERT_EQ(world.at(x, y),
                      before[static_cast<std::size_t>(959 - y) * 540 + static_cast<std::size_t>(x)])
                << x << ", " << y;
        }
    }
}

TEST(SafeAreaFitter, EveryEdgeAndAResizeRefit) {
    Fitted world;
    // The insets are listed top, right, bottom, left: x starts at 10, y at 40, the width is 540 -
    // 20 - 10 = 510 and the height 960 - 60 - 40 = 860.
    platform::Screen::setSafeAreaInsets(ScreenInsets{60, 20, 40, 10});
    world.tick();
    Fitted::expectRect(Fitted::onScreen(*world.panel), {10, 40, 510, 860});
    platform::Screen::setSize(1080, 1920);
    world.tick(2); // the canvas follows the window, then the panel
    Fitted::expectRect(Fitted::onScreen(*world.panel), {10, 40, 1050, 1820});
}

TEST(SafeAreaFitter, AnAxisLeftOutKeepsItsLayout) {
    Fitted world;
    // With x left out, the 30-pixel side insets are ignored and the width stays 540, while the top
    // inset still cuts the height to 880.
    world.fitter->conformX = false;
    platform::Screen::setSafeAreaInsets(ScreenInsets{80, 30, 0, 30});
    world.tick();
    Fitted::expectRect(Fitted::onScreen(*world.panel), {0, 0, 540, 880});
}

TEST(SafeAreaFitter, WithoutARectParentItSaysSoOnce) {
    toolstest::World world;
    platform::LogCapture log;
    platform::GameObject::create("Loose").addComponent<SafeAreaFitter>();
    // Three frames and one warning: a fitter that complained on each frame would log three.
    world.tick(3);
    EXPECT_EQ(log.count(platform::LogSeverity::Warning), 1);
}

} // namespace
