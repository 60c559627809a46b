/*
 * Checks Rect's edges, its point test and its overlap test against one shared box, kBox. The two
 * tables place points and rectangles inside, outside and exactly on the borders, since the borders
 * are where the rules differ. A changed kBox would invalidate the numbers in both tables.
 */
#include "platform/math/rect.h"

#include <gtest/gtest.h>

#include <ostream>

namespace platform {
namespace {

const Rect kBox{10, 20, 100, 50}; // x 10..110, y 20..70

TEST(Rect, EdgesCentreAndSize) {
    EXPECT_EQ(kBox.xMin(), 10.0f);
    EXPECT_EQ(kBox.yMin(), 20.0f);
    EXPECT_EQ(kBox.xMax(), 110.0f);
    EXPECT_EQ(kBox.yMax(), 70.0f);
    EXPECT_EQ(kBox.center(), (Vector2{60, 45}));
    EXPECT_EQ(kBox.size(), (Vector2{100, 50}));
    // minMaxRect takes two corners, not a size: the width is 110 - 10 = 100 and the height 70 - 20
    // = 50.
    EXPECT_EQ(Rect::minMaxRect(10, 20, 110, 70), kBox);
}

struct ContainsCase {
    Vector2 p;
    bool inside;
};

void PrintTo(const ContainsCase& c, std::ostream* os) {
    *os << "(" << c.p.x << ", " << c.p.y << ")";
}

class RectContains : public testing::TestWithParam<ContainsCase> {};

// With half-open edges a point at x = 110 belongs to a neighbour that starts there, so boxes laid
// side by side never both claim it.
TEST_P(RectContains, MinEdgesInclusiveMaxEdgesExclusive) {
    EXPECT_EQ(kBox.contains(GetParam().p), GetParam().inside)
        << GetParam().p.x << ", " << GetParam().p.y;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectContains,
    testing::Values(ContainsCase{{60, 45}, true}, ContainsCase{{10, 20}, true},
                    ContainsCase{{10, 69.99f}, true}, ContainsCase{{109.99f, 20}, true},
                    ContainsCase{{110, 45}, false}, ContainsCase{{60, 70}, false},
                    ContainsCase{{110, 70}, false}, ContainsCase{{9.99f, 45}, false},
                    ContainsCase{{60, 19.99f}, false}));

struct OverlapCase {
    Rect other;
    bool overlaps;
};

void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << "(" << c.other.x << ", " << c.other.y << ", " << c.other.width << ", " << c.other.height
        << ")";
}

class RectOverlaps : public testing::TestWithParam<OverlapCase> {};

TEST_P(RectOverlaps, InteriorsMustIntersect) {
    EXPECT_EQ(kBox.overlaps(GetParam().other), GetParam().overlaps);
    EXPECT_EQ(GetParam().other.overlaps(kBox), GetParam().overlaps); // symmetric
}

// The box at (109, 69) shares just a 1 by 1 square with kBox, while shared edges or corners have
// no area and don't count. In the last case neither rectangle has a corner inside the other, so a
// test that looked at corners alone would miss it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectOverlaps,
    testing::Values(OverlapCase{{0, 0, 20, 30}, true},     // corner
                    OverlapCase{{30, 30, 10, 10}, true},   // inside
                    OverlapCase{{0, 0, 200, 200}, true},   // around
                    OverlapCase{{109, 69, 5, 5}, true},    // just over the max corner
                    OverlapCase{{110, 20, 10, 50}, false}, // touches the right edge
                    OverlapCase{{0, 20, 10, 50}, false},   // touches the left edge
                    OverlapCase{{10, 70, 100, 10}, false}, // touches the top edge
                    OverlapCase{{110, 70, 5, 5}, false},   // touches the corner
                    OverlapCase{{200, 200, 5, 5}, false},  // apart
                    OverlapCase{{50, 0, 10, 100}, true})); // crosses through

} // namespace
} // namespace platform
