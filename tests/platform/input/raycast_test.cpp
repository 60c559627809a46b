#include "ui_fixture.h"

#include "platform/ui/button.h"
#include "platform/ui/graphic_raycaster.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using namespace inputtest;

namespace {

struct Raycasting : ::testing::Test, UiScene {
    // A miss becomes "-", so hits and misses can be compared as plain strings.
    std::string hitAt(Vector2 point) {
        Graphic* g = GraphicRaycaster::raycast(engine.scene(), point);
        return g != nullptr ? g->name() : "-";
    }
};

/// Inside the convex quad of world corners (bottom-left, top-left, top-right, bottom-right).
bool insideCorners(const Vector3 c[4], Vector2 p) {
    // A point is inside a convex quad when it lies on the same side of all four edges. The first
    // non-zero side is kept here and the others must match it, so the winding direction does not
    // matter.
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector3 a = c[i];
        const Vector3 b = c[(i + 1) % 4];
        // The sign tells the side of edge a-b. For the square (0,0), (0,2), (2,2), (2,0), the
        // point (1,1) gives -2 on each edge, so it is inside; (3,1) gives -6 on the first edge but
        // +2 on the third, so it is outside.
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        // Zero means the point is on the edge's line. It decides nothing, so border points count
        // as inside.
        if (s != 0) {
            if (sign != 0 && s != sign) {
                return false;
            }
            sign = s;
        }
    }
    return true;
}

} // namespace

TEST_F(Raycasting, TopmostTargetWinsAndNonTargetsLetThePointerThrough) {
    // Back covers x 240 to 840 and y 660 to 1260, Front is centred at (640, 960), and Child and
    // Glass share the centre (340, 960).
    GameObject& back = box("Back", *canvasObject, {0, 0}, {600, 600});
    GameObject& front = box("Front", *canvasObject, {100, 0}, {200, 200});
    GameObject& child = box("Child", back, {-200, 0}, {100, 100});
    GameObject& glass = box("Glass", *canvasObject, {-200, 0}, {100, 100}); // over Child
    glass.getComponent<Image>()->setRaycastTarget(false);
    engine.tick(0.016F);

    const struct {
        Vector2 point;
        const char* expected;
    } cases[] = {
        {{640, 960}, "Front"}, // a later sibling covers an earlier one
        {{340, 960}, "Child"}, // a child covers its parent; the non-target above it is skipped
        {{540, 1200}, "Back"},
        {{20, 20}, "-"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hitAt(c.point), c.expected) << c.point.x << "," << c.point.y;
    }

    // An inactive object and a disabled component are two ways out of the search; after both, Back
    // is left at either point.
    front.setActive(false);
    child.getComponent<Image>()->setEnabled(false);
    EXPECT_EQ(hitAt({640, 960}), "Back");
    EXPECT_EQ(hitAt({340, 960}), "Back");
    const auto all = GraphicRaycaster::raycastAll(engine.scene(), {540, 960});
    ASSERT_EQ(all.size(), 1U);
    EXPECT_EQ(all[0]->name(), "Back");
}

TEST_F(Raycasting, RotatedRectanglesHitExactlyInsideTheirWorldCorners) {
    GameObject& bar = box("Bar", *canvasObject, {0, 0}, {600, 60});
    bar.transform().setLocalEulerAngles({0, 0, 30});
    GameObject& tilted = box("Tilted", bar, {200, 0}, {80, 80});
    tilted.transform().setLocalEulerAngles({0, 0, 45}); // 75° in the world
    engine.tick(0.016F);

    Vector3 barCorners[4];
    Vector3 tiltedCorners[4];
    // The cast holds because box() creates its objects with a RectTransform. Corners are read
    // after the tick, the same state that the raycasts below see.
    static_cast<RectTransform&>(bar.transform()).getWorldCorners(barCorners);
    static_cast<RectTransform&>(tilted.transform()).getWorldCorners(tiltedCorners);
    // The bar's right end is up and to the right of the centre, as a 30° turn puts it.
    EXPECT_GT(barCorners[2].y, 960.0F + 100.0F);

    int hitsBar = 0;
    int hitsTilted = 0;
    // A 9-pixel grid of 81 columns by 58 rows. The assert inside stops at the first point that
    // disagrees.
    for (float x = 180; x <= 900; x += 9) {
        for (float y = 700; y <= 1220; y += 9) {
            const Vector2 p{x, y};
            // Tilted is asked first because a child covers its parent where the two overlap.
            const char* expected = insideCorners(tiltedCorners, p) ? "Tilted"
                                   : insideCorners(barCorners, p)  ? "Bar"
                                                                   : "-";
            ASSERT_EQ(hitAt(p), expected) << x << "," << y;
            hitsBar += std::string(expected) == "Bar" ? 1 : 0;
            hitsTilted += std::string(expected) == "Tilted" ? 1 : 0;
        }
    }
    // The grid really crossed both shapes and the empty space around them.
    EXPECT_GT(hitsBar, 100);
    EXPECT_GT(hitsTilted, 20);
}

TEST_F(Raycasting, CanvasesAreSearchedFromTheLastDrawnDown) {
    box("Low", *canvasObject, {0, 0}, {200, 200});
    GameObject& overlayObject = GameObject::createWith<RectTransform>("Overlay");
    auto& overlay = overlayObject.addComponent<Canvas>();
    box("High", overlayObject, {0, 0}, {200, 200});
    engine.tick(0.016F);
    EXPECT_EQ(hitAt({540, 960}), "High");
    // Both canvases began with the same order, so the later one was on top. No tick follows this
    // change: the next raycast already uses the new order.
    overlay.setSortingOrder(-1);
    EXPECT_EQ(hitAt({540, 960}), "Low");
}

TEST_F(Raycasting, OnlyRaycastTargetsAreWalkedSoAStrokesSegmentsCostNothing) {
    // The target list is static, so the test compares with its size at the start, not with zero.
    const std::size_t before = Graphic::raycastTargets().size();
    GameObject& target = box("Target", *canvasObject, {0, 0}, {200, 200});
    EXPECT_EQ(Graphic::raycastTargets().size(), before + 1);
    for (int i = 0; i < 5000; ++i) { // a long stroke's segments, drawn over the target
        GameObject& segment = box("Segment", *canvasObject, {0, 0}, {300, 10});
        segment.getComponent<Image>()->setRaycastTarget(false);
    }
    EXPECT_EQ(Graphic::raycastTargets().size(), before + 1) << "segments are not walked";
    engine.tick(0.016F);
    EXPECT_EQ(hitAt({540, 960}), "Target");

    // The list follows the flag and the graphic's life.
    Image* segment = GameObject::find("Segment")->getComponent<Image>();
    // All segments share one name and one place and come after Target, so it does not matter which
    // of them find() returned.
    segment->setRaycastTarget(true);
    EXPECT_EQ(hitAt({540, 960}), "Segment") << "drawn later, so on top";
    segment->setRaycastTarget(false);
    EXPECT_EQ(hitAt({540, 960}), "Target");
    destroyImmediate(&target);
    // The target stops being hit at once, before the tick that frees its memory.
    EXPECT_EQ(hitAt({540, 960}), "-");
    engine.tick(0.016F); // the destroyed object's memory goes at the end of the frame
    EXPECT_EQ(Graphic::raycastTargets().size(), before);
}

TEST_F(Raycasting, AButtonSmallerThanAFingerTakesTouchesAroundItButNotFromANeighbourHitExactly) {
    // Screen pixels are canvas units here. Two 20-pixel buttons 30 apart: their 44-pixel
    // touch boxes overlap between them. A large button and a bare image keep their rects.
    box("Left", *canvasObject, {0, 0}, {20, 20}).addComponent<Button>();
    box("Right", *canvasObject, {30, 0}, {20, 20}).addComponent<Button>();
    box("Wide", *canvasObject, {0, 300}, {200, 100}).addComponent<Button>();
    box("Plain", *canvasObject, {0, -300}, {20, 20});
    engine.tick(0.016F);

    const struct {
        Vector2 point;
        const char* expected;
    } cases[] = {
        {{540 - 20, 960}, "Left"},     // outside its rect, inside its touch box
        {{540, 960 + 21}, "Left"},     // above it
        {{540 + 8, 960}, "Left"},      // on it, though Right's box (drawn later) reaches here
        {{540 + 22, 960}, "Right"},    // on Right, inside Left's box too
        {{540 + 15, 960}, "Right"},    // between: both boxes, neither rect: the later one
        {{540 - 23, 960}, "-"},        // past the touch box
        {{540 - 105, 960 + 300}, "-"}, // a wide button keeps its rect
        {{540 - 99, 960 + 300}, "Wide"}, {{540 - 15, 960 - 300}, "-"}, // only buttons widen
        {{540 - 9, 960 - 300}, "Plain"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hitAt(c.point), c.expected) << c.point.x << "," << c.point.y;
    }
}
