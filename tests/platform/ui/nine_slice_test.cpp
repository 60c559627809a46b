/*
 * Checks sliceNine, which cuts a rect into a three by three grid and returns four lines per axis,
 * x and y for the placed rect and u and v for the texture. Borders that do not fit shrink in
 * proportion, separately on each axis, while the texture lines stay put.
 */
#include "platform/ui/nine_slice.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(NineSlice, BordersKeepTheirSizeAndShrinkOnlyWhenTheyMustFit) {
    struct Case {
        const char* name;
        Rect rect;
        float x[4];
        float y[4];
    };
    // Border left 10, bottom 20, right 30, top 40 (sprite pixels = canvas units).
    const Case cases[] = {
        {"roomy", {0, 0, 200, 100}, {0, 10, 170, 200}, {0, 20, 60, 100}},
        {"offset rect", {-100, -50, 200, 100}, {-100, -90, 70, 100}, {-50, -30, 10, 50}},
        {"narrower than the borders", {0, 0, 20, 100}, {0, 5, 5, 20}, {0, 20, 60, 100}},
        {"exactly the borders", {0, 0, 40, 60}, {0, 10, 10, 40}, {0, 20, 20, 60}},
        {"flat", {0, 0, 200, 0}, {0, 10, 170, 200}, {0, 0, 0, 0}},
    };
    // In the narrow case the borders need 10 + 30 = 40 but have 20, so both are halved to 5 and 15
    // and meet at x = 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NineSliceGrid g = sliceNine(c.rect, {10, 20, 30, 40}, {0, 0, 1, 1}, {100, 200});
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(g.x[i], c.x[i], 1e-4F) << "x" << i;
            EXPECT_NEAR(g.y[i], c.y[i], 1e-4F) << "y" << i;
        }
        // The texture always shows the full border.
        EXPECT_NEAR(g.u[1], 0.1F, 1e-5F);
        // 1 - 30 / 100 for the right border; the top one below is 1 - 40 / 200.
        EXPECT_NEAR(g.u[2], 0.7F, 1e-5F);
        EXPECT_NEAR(g.v[1], 0.1F, 1e-5F);
        EXPECT_NEAR(g.v[2], 0.8F, 1e-5F);
    }
}

TEST(NineSlice, TextureCoordinatesStayInsideTheSpritesRegion) {
    // A 20 x 20 sprite at (40, 60) of a 200 x 100 texture, border 5 all round.
    const NineSliceGrid g =
        sliceNine({0, 0, 50, 50}, {5, 5, 5, 5}, {0.2F, 0.6F, 0.1F, 0.2F}, {200, 100});
    // 5 pixels are 5 / 200 = 0.025 in u but 5 / 100 = 0.05 in v, counted inward from the region's
    // edges.
    const float u[4] = {0.2F, 0.225F, 0.275F, 0.3F};
    const float v[4] = {0.6F, 0.65F, 0.75F, 0.8F};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(g.u[i], u[i], 1e-5F);
        EXPECT_NEAR(g.v[i], v[i], 1e-5F);
    }
}
