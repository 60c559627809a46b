#include "platform/core/application.h"
#include "platform/core/screen_layout.h"

#include <gtest/gtest.h>

#include <limits>

using namespace platform;

namespace {

struct LayoutCase {
    const char* name;
    int width, height;
    ScreenInsets insets;
    bool banner;
    Rect bannerBox; // window pixels, origin bottom left
    Rect column;
};

void expectRect(const Rect& got, const Rect& want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.width, want.width);
    EXPECT_FLOAT_EQ(got.height, want.height);
}

class ScreenLayouts : public ::testing::TestWithParam<LayoutCase> {};

} // namespace

TEST_P(ScreenLayouts, KeepTheColumnClearOfTheInsetsAndTheBanner) {
    const LayoutCase& c = GetParam();
    const ScreenLayout got = layOutScreen(c.width, c.height, c.insets, c.banner);
    expectRect(got.banner, c.bannerBox);
    expectRect(got.column, c.column);
    // Whatever the screen: the column lies in the safe area, above the banner, and is either
    // 9:16 (within the pixel its width is rounded down by) or as wide as the usable area.
    EXPECT_GE(got.column.xMin(), got.safe.xMin());
    EXPECT_LE(got.column.xMax(), got.safe.xMax());
    EXPECT_GE(got.column.yMin(), got.banner.yMax());
    EXPECT_LE(got.column.yMax(), got.safe.yMax());
    if (got.column.width < got.usable.width) {
        EXPECT_NEAR(got.column.width, got.column.height * kPlayColumnAspect, 1.0F);
        EXPECT_FLOAT_EQ(got.column.height, got.usable.height);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenLayouts,
    ::testing::Values(
        // The design's own shape: the whole window, or the window above a phone banner.
        LayoutCase{"Design", 540, 960, {}, false, {0, 0, 0, 0}, {0, 0, 540, 960}},
        LayoutCase{"DesignBanner", 540, 960, {}, true, {0, 0, 540, 50}, {14, 50, 511, 910}},
        // Small phones: a 50-point banner; the rest is wider than 9:16, so bars appear.
        LayoutCase{"Android360", 360, 640, {}, true, {0, 0, 360, 50}, {14, 50, 331, 590}},
        LayoutCase{"IPhoneSE", 375, 667, {}, true, {0, 0, 375, 50}, {14, 50, 347, 617}},
        LayoutCase{"Small320", 320, 480, {}, true, {0, 0, 320, 50}, {39, 50, 241, 430}},
        // Tall phones: full width, the extra height stays in the column.
        LayoutCase{"Tall390", 390, 844, {}, true, {0, 0, 390, 50}, {0, 50, 390, 794}},
        LayoutCase{
            "TallNotch", 390, 844, {47, 0, 34, 0}, true, {0, 34, 390, 50}, {0, 84, 390, 713}},
        // Tablets and desktop windows from 728 points wide: a 90-point banner, pillarboxed.
        LayoutCase{"Tablet", 768, 1024, {}, true, {0, 0, 768, 90}, {121, 90, 525, 934}},
        LayoutCase{"Landscape720", 1280, 720, {}, true, {0, 0, 1280, 90}, {463, 90, 354, 630}},
        LayoutCase{"Landscape4K", 3840, 2160, {}, true, {0, 0, 3840, 90}, {1338, 90, 1164, 2070}},
        LayoutCase{"Square", 600, 600, {}, true, {0, 0, 600, 50}, {145, 50, 309, 550}},
        LayoutCase{"Min320", 320, 320, {}, true, {0, 0, 320, 50}, {84, 50, 151, 270}},
        // A landscape phone with its notch at the side: the column centres in the safe part.
        LayoutCase{
            "SideNotch", 844, 390, {0, 47, 21, 47}, true, {47, 21, 750, 90}, {344, 111, 156, 279}},
        // Without the banner the column grows back; insets past the screen leave it empty.
        LayoutCase{"NoBanner", 1280, 720, {}, false, {0, 0, 0, 0}, {437, 0, 405, 720}},
        LayoutCase{"InsetsPastTheScreen",
                   300,
                   300,
                   {400, 0, 400, 0},
                   true,
                   {0, 300, 300, 0},
                   {0, 300, 300, 0}}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) {
        return std::string(param.param.name);
    });

TEST(AnchoredBanner, IsFiftyPointsOnAPhoneAndNinetyFrom728) {
    EXPECT_EQ(anchoredBannerPoints(320), 50);
    EXPECT_EQ(anchoredBannerPoints(727.5F), 50);
    EXPECT_EQ(anchoredBannerPoints(728), 90);
    EXPECT_EQ(anchoredBannerPoints(2560), 90);
}

TEST(ScreenBanner, ReservesTheStripAndCountsEveryLayoutChange) {
    Screen::setSize(1280, 720);
    Screen::clearBannerInset();
    const unsigned long long before = Screen::layoutGeneration();
    EXPECT_EQ(Screen::bannerInset(), 0);
    expectRect(Screen::playColumn(), {437, 0, 405, 720});

    Screen::reserveBannerInset();
    EXPECT_TRUE(Screen::bannerInsetReserved());
    EXPECT_EQ(Screen::bannerInset(), 90);
    expectRect(Screen::bannerArea(), {0, 0, 1280, 90});
    expectRect(Screen::playArea(), {0, 90, 1280, 630});
    expectRect(Screen::playColumn(), {463, 90, 354, 630});
    Screen::reserveBannerInset(); // again: nothing changes
    EXPECT_EQ(Screen::layoutGeneration(), before + 1);

    Screen::setSize(360, 640); // a rotation to a phone: the banner follows the width
    EXPECT_EQ(Screen::bannerInset(), 50);
    Screen::setPixelDensity(3);
    EXPECT_EQ(Screen::bannerInset(), 50) << "points, whatever the density: 150 device pixels";
    Screen::setPixelDensity(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(Screen::pixelDensity(), 1.0F);
    Screen::clearBannerInset();
    EXPECT_EQ(Screen::bannerInset(), 0);
    EXPECT_EQ(Screen::layoutGeneration(), before + 5);
    Screen::setSize(1080, 1920);
}
