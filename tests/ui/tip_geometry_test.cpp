// The plain geometry under the newbie tips: the hand's route and the bubble's place.
#include "ui/bubble_placement.h"
#include "ui/tip_route.h"

#include <gtest/gtest.h>

using inkpass::BubbleRequest;
using inkpass::TipRoute;
using platform::Rect;
using platform::Vector2;

namespace {

void expectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3F);
    EXPECT_NEAR(actual.y, expected.y, 1e-3F);
}

/// A 1000 x 1000 area with a 200 x 100 bubble that would like to sit at the middle.
BubbleRequest request() {
    BubbleRequest r;
    r.area = {0.0F, 0.0F, 1000.0F, 1000.0F};
    r.size = {200.0F, 100.0F};
    r.tailLength = 50.0F;
    r.tailInset = 40.0F;
    r.anchor = {500.0F, 500.0F};
    r.pointsAt = {500.0F, 0.0F};
    return r;
}

} // namespace

TEST(TipRoute, WalksItsLegsAtConstantSpeedAndClampsAtItsEnds) {
    const TipRoute route({{0, 0}, {100, 0}, {100, 0}, {100, 50}});
    EXPECT_FLOAT_EQ(route.length(), 150.0F);
    expectNear(route.pointAt(-5.0F), {0, 0});
    expectNear(route.pointAt(40.0F), {40, 0});
    expectNear(route.pointAt(100.0F), {100, 0}); // a zero-length leg is passed over
    expectNear(route.pointAt(125.0F), {100, 25});
    expectNear(route.pointAt(500.0F), {100, 50});
    const auto dots = route.sample(60.0F);
    ASSERT_EQ(dots.size(), 4U);
    expectNear(dots[1], {60, 0});
    expectNear(dots[2], {100, 20});
    expectNear(dots[3], {100, 50}); // the end is always sampled

    EXPECT_EQ(TipRoute().sample(10.0F).size(), 0U);
    expectNear(TipRoute().pointAt(3.0F), {0, 0});
    const TipRoute single({{7, 8}});
    EXPECT_FLOAT_EQ(single.length(), 0.0F);
    expectNear(single.pointAt(3.0F), {7, 8});
    EXPECT_EQ(single.sample(10.0F).size(), 1U);
}

TEST(BubblePlacement, TakesTheNearestClearSpotWithItsTailTowardsWhatItPointsAt) {
    BubbleRequest r = request();
    // An obstacle right where the bubble wants to be: it moves just clear of it.
    r.obstacles = {Rect{350.0F, 350.0F, 300.0F, 300.0F}};
    const auto spot = inkpass::placeBubble(r);
    EXPECT_TRUE(spot.clear);
    for (const Rect& o : r.obstacles) {
        EXPECT_FALSE(spot.body.overlaps(o));
    }
    EXPECT_LT(platform::Vector2::distance(spot.body.center(), r.anchor), 230.0F);
    EXPECT_GE(spot.body.xMin(), 0.0F);
    EXPECT_LE(spot.body.yMax(), 1000.0F);

    // The tail faces what it points at, kept off the body's corners.
    r.obstacles.clear();
    r.pointsAt = {990.0F, 990.0F};
    const auto above = inkpass::placeBubble(r);
    EXPECT_FALSE(above.tailBelow);
    EXPECT_FLOAT_EQ(above.tailX, above.body.xMax() - 40.0F);
    r.pointsAt = {510.0F, 10.0F};
    const auto below = inkpass::placeBubble(r);
    EXPECT_TRUE(below.tailBelow);
    EXPECT_FLOAT_EQ(below.tailX, 510.0F);
}

TEST(BubblePlacement, NeverCoversAKeepOutAndCoversObstaclesLeastWhenItMust) {
    BubbleRequest r = request();
    // The top half is kept out; the tail rising from the body may not reach into it either.
    r.keepOut = {Rect{0.0F, 500.0F, 1000.0F, 500.0F}};
    r.pointsAt = {500.0F, 1000.0F};
    const auto low = inkpass::placeBubble(r);
    EXPECT_LE(low.body.yMax() + r.tailLength, 500.0F);

    // Obstacles everywhere but a small overlap at the bottom left: no clear spot, so the one
    // that covers least, and it says so.
    r.keepOut.clear();
    r.obstacles = {Rect{0.0F, 0.0F, 1000.0F, 1000.0F}};
    EXPECT_FALSE(inkpass::placeBubble(r).clear);
    r.obstacles = {Rect{100.0F, 0.0F, 900.0F, 1000.0F}, Rect{0.0F, 120.0F, 100.0F, 880.0F}};
    const auto least = inkpass::placeBubble(r);
    EXPECT_FALSE(least.clear);
    EXPECT_FLOAT_EQ(least.body.xMin(), 0.0F);

    // Nothing allowed at all: centred on the area, not clear.
    r.obstacles.clear();
    r.keepOut = {r.area};
    const auto none = inkpass::placeBubble(r);
    EXPECT_FALSE(none.clear);
    expectNear(none.body.center(), {500.0F, 500.0F});
}
