/*
 * Tests three ways of drawing lines out of stretched UI images, driven by a simulated pointer.
 * Surface supplies the window, a full-screen target and helpers that queue one pointer event and
 * tick once, so each event is handled in its own frame. Two tools add segments as children of that
 * surface, which is why the tests count its children; the third stretches an existing image
 * between a start point and the pointer. Pointer positions are window pixels, while rect sizes are
 * canvas units, two to a pixel here.
 */
#include "tools/draw_line.h"
#include "tools/draw_line_use_image.h"
#include "tools/draw_line_use_image1.h"

#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "tools_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::Color32;
using platform::Input;
using platform::Vector2;
using platform::Vector3;

/// A 540 x 960 window (half the design width: a canvas unit is half a pixel) with a
/// full-screen drawing surface that takes the pointer.
struct Surface : toolstest::World {
    Surface() {
        surface = &add("Surface");
        auto& rt = rect(*surface);
        // Anchors at opposite corners with a zero size delta make the surface fill its parent at
        // any canvas scale. Its opaque black image is also the background that the colour checks
        // expect.
        rt.setAnchorMin({0, 0});
        rt.setAnchorMax({1, 1});
        rt.setSizeDelta({0, 0});
        surface->addComponent<platform::Image>().setColor({0, 0, 0, 1});
    }
    void press(Vector2 at) {
        Input::queueMouseButton(Input::kMouseLeft, true, at);
        tick();
    }
    void moveTo(Vector2 at) {
        Input::queueMouseMove(at);
        tick();
    }
    void release(Vector2 at) {
        Input::queueMouseButton(Input::kMouseLeft, false, at);
        tick();
    }
    [[nodiscard]] int segments() const { return surface->transform().childCount(); }
    [[nodiscard]] platform::RectTransform& segment(int i) const {
        return rect(surface->transform().getChild(i).gameObject());
    }

    platform::GameObject* surface = nullptr;
};

/// Where the far end of a left-pivoted segment lies on screen.
Vector3 farEnd(const platform::RectTransform& segment) {
    // Corners 2 and 3 bound the edge opposite the pivot, so their midpoint is the end of the line
    // however the segment is turned.
    Vector3 corners[4];
    segment.getWorldCorners(corners);
    return (corners[2] + corners[3]) * 0.5F;
}

TEST(DrawLineUseImage1, ADragOfExactlyTenPixelsAddsNoPointElevenDo) {
    Surface world;
    auto& chain = world.surface->addComponent<inkpass::DrawLineUseImage1>();
    world.press({100, 100});
    EXPECT_EQ(world.segments(), 1); // the zero-length segment under the finger
    EXPECT_EQ(chain.arrLine.size(), 1U);
    world.moveTo({100, 110}); // 10: not past the drag threshold or the point distance
    world.moveTo({100, 111});
    ASSERT_EQ(world.segments(), 2);
    // The first segment now runs from the press to the accepted point, 3 thick, turned 90.
    const platform::RectTransform& first = world.segment(0);
    // This is the check that tells 10 from 11. Had the move to 110 been accepted, the next one
    // would be a single pixel and the count would still be two, but this segment would end at 110.
    EXPECT_NEAR(Vector3::distance(farEnd(first), {100, 111, 0}), 0, 0.05F);
    EXPECT_NEAR(first.rect().height, 3.0F, 1e-4F);
    EXPECT_NEAR(first.localEulerAngles().z, 90.0F, 1e-3F);
    world.moveTo({150, 111});
    EXPECT_EQ(world.segments(), 3);
    world.release({150, 111});
    // The release empties arrLine, but the segment objects stay children until their deferred
    // removal, hence the extra tick before counting.
    world.tick(); // removal happens at the end of the frame
    EXPECT_EQ(world.segments(), 0);
    EXPECT_TRUE(chain.arrLine.empty());
}

TEST(DrawLineUseImage1, TheSegmentsShowOnScreenInTheirColour) {
    Surface world;
    // A width of 6 around y = 300 covers 297 to 303, so 302 is red and 304 is background. At x =
    // 310 the line has already ended.
    world.surface->addComponent<inkpass::DrawLineUseImage1>().lineWidth = 6;
    world.press({100, 300});
    world.moveTo({300, 300});
    world.draw();
    // 6 pixels thick at any canvas scale: sizes count in window pixels.
    EXPECT_EQ(world.at(200, 300), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(world.at(200, 302), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(world.at(200, 304), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(world.at(310, 300), (Color32{0, 0, 0, 255}));
}

TEST(DrawLineUseImage, EachPressStartsARubberBandThatFollowsTheDrag) {
    Surface world;
    auto& band = world.surface->addComponent<inkpass::DrawLineUseImage>();
    // Lets the component start before the trigger and its three entries are looked up.
    world.tick();
    auto* trigger = world.surface->getComponent<platform::EventTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->entryCount(), 3);
    world.press({100, 100});
    world.moveTo({160, 180});
    ASSERT_EQ(world.segments(), 1);
    EXPECT_NEAR(Vector3::distance(farEnd(*band.newestSegment()), {160, 180, 0}), 0, 0.05F);
    // From (100, 100) this points straight left, so the band has to turn to 180 degrees. A tool
    // that added a segment per move would leave segment 0 at the earlier angle.
    world.moveTo({40, 100}); // still the same segment, swung round to the left
    EXPECT_NEAR(world.segment(0).localEulerAngles().z, 180.0F, 1e-3F);
    world.release({40, 100});
    world.press({300, 300});
    world.moveTo({300, 200});
    world.release({300, 200});
    world.tick();
    EXPECT_EQ(world.segments(), 2); // earlier segments stay
    EXPECT_NEAR(Vector3::distance(farEnd(world.segment(1)), {300, 200, 0}), 0, 0.05F);
}

// Both points are shifted by (5, 5), so a result that used the end point alone would fail. Angles
// below the axis are negative: (-1, -1) gives -135, not 225.
TEST(DrawLine, GetAngleIsSignedByTheTurnFromTheRightAxis) {
    const struct {
        Vector3 to;
        float degrees;
    } cases[] = {
        {{1, 0, 0}, 0}, {{0, 1, 0}, 90}, {{0, -1, 0}, -90}, {{1, 1, 0}, 45}, {{-1, -1, 0}, -135}};
    for (const auto& c : cases) {
        EXPECT_NEAR(inkpass::DrawLine::GetAngle({5, 5, 0}, Vector3{5, 5, 0} + c.to), c.degrees,
                    1e-3F)
            << c.to.x << ", " << c.to.y;
    }
}

TEST(DrawLine, TheFingerLineRunsFromStartToThePointerWhilePressed) {
    Surface world;
    auto& start = world.add("Start", world.surface);
    // The window centre is (270, 480), and -200 canvas units are -100 pixels, which gives x = 170.
    toolstest::World::rect(start).setAnchoredPosition({-200, 0}); // window (170, 480)
    auto& finger = world.add("FingerLine", world.surface);
    toolstest::World::rect(finger).setSizeDelta({10, 8});
    finger.addComponent<platform::Image>();
    auto& line = world.add("Finger").addComponent<inkpass::DrawLine>();
    // The references are wired up before the first tick, which hides the finger line until a
    // press.
    line.canvas = world.canvasObject->getComponent<platform::Canvas>();
    line.fingerLine = &toolstest::World::rect(finger);
    line.start = &toolstest::World::rect(start);
    world.tick();
    EXPECT_FALSE(finger.activeSelf());
    world.press({370, 480});
    EXPECT_TRUE(line.isPress);
    ASSERT_TRUE(finger.activeSelf());
    // 200 window pixels are 400 canvas units at half scale; the height is kept.
    EXPECT_NEAR(toolstest::World::rect(finger).rect().width, 400, 1e-3F);
    EXPECT_NEAR(toolstest::World::rect(finger).rect().height, 8, 1e-3F);
    EXPECT_NEAR(Vector3::distance(farEnd(toolstest::World::rect(finger)), {370, 480, 0}), 0, 0.05F);
    world.release({370, 480});
    EXPECT_FALSE(finger.activeSelf());

    // SetLine makes a new line from a template, here the finger line just hidden by the release.
    // The 100 pixels between the points become 200 canvas units, and the copy shares the
    // template's parent and keeps its Image.
    platform::RectTransform& copy =
        line.SetLine(toolstest::World::rect(finger), {170, 480, 0}, {170, 580, 0});
    EXPECT_EQ(copy.parent(), world.surface->transform().find("FingerLine")->parent());
    EXPECT_NEAR(copy.rect().width, 200, 1e-3F);
    EXPECT_NE(copy.gameObject().getComponent<platform::Image>(), nullptr);
}

} // namespace
