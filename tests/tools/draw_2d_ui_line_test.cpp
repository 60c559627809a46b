/*
 * Checks a component that draws lines into its own texture, from the list of pixel indices up to
 * the colours on screen. The parameterised cases call DrawLine directly and compare indices; the
 * others set up a 10 x 10 line, tick the world so that it starts and paints, and read the texture
 * back. Immediate mode is complete after one tick, while Anim mode reveals the same kind of pixel
 * list through a tween, so those tests count frames. Index y x 10 + x addresses a pixel of the
 * small texture, with row 0 at the bottom.
 */
#include "tools/draw_2d_ui_line.h"

#include "platform/render/texture.h"
#include "platform/ui/raw_image.h"
#include "tools_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using inkpass::Draw2DUILine;
using inkpass::Draw2DUILineType;
using inkpass::PixelInfo;
using platform::Color32;
using platform::Vector2;

const Color32 kRed{255, 0, 0, 255};
const Color32 kWhite{255, 255, 255, 255};
const Color32 kBlack{0, 0, 0, 255};

// The indices are y x width + x in drawing order, and the comparison is sensitive to that order.
// Anim mode depends on it, since it reveals pixels in list order.
struct RasterCase {
    std::string name;
    Vector2 from;
    Vector2 to;
    int width;
    int height;
    std::vector<int> indices;
};

class Rasteriser : public ::testing::TestWithParam<RasterCase> {};

TEST_P(Rasteriser, PutsOnePixelPerStepAlongTheMajorAxis) {
    const RasterCase& c = GetParam();
    toolstest::World world;
    auto& line = world.add("Line").addComponent<Draw2DUILine>();
    // No tick is needed here: DrawLine works from the two sizes and its arguments, so it can be
    // tested before the component has started.
    line.widthPixels = c.width;
    line.heightPixels = c.height;
    std::vector<int> indices;
    for (const PixelInfo& p : line.DrawLine(c.from, c.to, kRed)) {
        indices.push_back(p.index);
        EXPECT_EQ(p.color, kRed);
    }
    EXPECT_EQ(indices, c.indices);
}

// The last pixel of a segment is left out, in both directions: 4 to 0 on row 5 gives 54 to 51. The
// ends are truncated to whole pixels first, which is why a segment from 2.2 to 2.8 is empty. An
// index outside the texture is clamped to 0..99 as a whole, so x = 10 on row 0 becomes index 10,
// the start of row 1, while row 12 piles up on 99.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rasteriser,
    ::testing::Values(
        RasterCase{"Horizontal", {0, 5}, {4, 5}, 10, 10, {50, 51, 52, 53}},
        RasterCase{
            "HorizontalBackwardsStopsBeforeTheEnd", {4, 5}, {0, 5}, 10, 10, {54, 53, 52, 51}},
        // dx = 0 is not greater than dy: y is the major axis; (10, 10) to (10, 19).
        RasterCase{"Vertical",
                   {10, 10},
                   {10, 20},
                   500,
                   500,
                   {5010, 5510, 6010, 6510, 7010, 7510, 8010, 8510, 9010, 9510}},
        // m = b / 3 along y: 0, .33, .67, 1, 1.33, 1.67 round to 0 0 1 1 1 2.
        RasterCase{"Steep", {0, 0}, {2, 6}, 10, 10, {0, 10, 21, 31, 41, 52}},
        RasterCase{"DiagonalTakesY", {0, 0}, {3, 3}, 10, 10, {0, 11, 22}},
        // m = b / 2: 0, .5, 1, 1.5; halves go to the even neighbour (0 and 2).
        RasterCase{"HalvesRoundToEven", {0, 0}, {4, 2}, 10, 10, {0, 1, 12, 23}},
        RasterCase{"SinglePoint", {3, 3}, {3, 3}, 10, 10, {}},
        RasterCase{"ShortSegmentInOneColumn", {2.2F, 2}, {2.8F, 2.1F}, 10, 10, {}},
        RasterCase{"FractionsTruncateTowardZero", {-0.5F, 1.0F}, {2.9F, 1.0F}, 10, 10, {10, 11}},
        // Not clipped per axis: x = 10 and 11 land on the next row.
        RasterCase{"BeyondTheWidthWrapsToTheNextRow", {8, 0}, {12, 0}, 10, 10, {8, 9, 10, 11}},
        RasterCase{"BelowZeroPilesOnTheFirstPixel", {-3, 0}, {1, 0}, 10, 10, {0, 0, 0, 0}},
        RasterCase{"PastTheEndPilesOnTheLastPixel", {0, 12}, {2, 12}, 10, 10, {99, 99}},
        RasterCase{"NotANumberDrawsNothing", {0, 0}, {NAN, 3}, 10, 10, {}}),
    [](const ::testing::TestParamInfo<RasterCase>& param) { return param.param.name; });

/// A 10 x 10 line component under the canvas, not yet started.
Draw2DUILine& smallLine(toolstest::World& world, Draw2DUILineType type,
                        std::vector<Vector2> points) {
    // The fields are filled in after the component is added but before the caller's first tick,
    // when it builds its texture and draws. Tests may still change fields on the returned
    // reference until then.
    auto& line = world.add("Line").addComponent<Draw2DUILine>();
    line.widthPixels = 10;
    line.heightPixels = 10;
    line.DrawLineType = type;
    line.MainLineColor = platform::Color::red();
    line.ListPoints(std::move(points));
    return line;
}

// Returns a copy, so the result is a snapshot that later ticks cannot change.
std::vector<Color32> texturePixels(const Draw2DUILine& line) {
    const auto pixels = line.m_BgTexture->pixels();
    return {pixels.begin(), pixels.end()};
}

int countOf(const std::vector<Color32>& pixels, Color32 colour) {
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
}

// Without a RawImage on its own object the component creates a child to show the texture. The
// empty point list keeps drawing out of the way; the display must exist all the same.
TEST(Draw2DUILine, MakesItsOwnDisplaySizedToTheTexture) {
    toolstest::World world;
    auto& line = smallLine(world, Draw2DUILineType::Immediate, {});
    world.tick();
    platform::Transform* display = line.transform().find("Draw Line");
    ASSERT_NE(display, nullptr);
    auto* image = display->gameObject().getComponent<platform::RawImage>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->texture(), line.m_BgTexture);
    EXPECT_EQ(toolstest::World::rect(display->gameObject()).rect().size(), (Vector2{10, 10}));
}

TEST(Draw2DUILine, UsesTheRawImageOnItsOwnObject) {
    toolstest::World world;
    auto& go = world.add("Line");
    // The RawImage has to be there before the line starts, or the line would make a child display
    // instead; the zero child count proves that it did not.
    auto& own = go.addComponent<platform::RawImage>();
    auto& line = go.addComponent<Draw2DUILine>();
    world.tick();
    EXPECT_EQ(own.texture(), line.m_BgTexture);
    EXPECT_EQ(line.transform().childCount(), 0);
}

// The order shows at the crossing, index 52: it must be red, as the polyline is painted last. That
// leaves 9 of the base line's 10 pixels black, beside the 9 red ones.
TEST(Draw2DUILine, ImmediateDrawsTheBaseLineThenThePolylineOverIt) {
    toolstest::World world;
    auto& line = smallLine(world, Draw2DUILineType::Immediate, {{2, 0}, {2, 9}});
    line.NeedBaseLine = true;
    world.tick();
    const auto pixels = texturePixels(line);
    // Base line: y = 5 from x = 0 to 9; the vertical line x = 2, y = 0..8 crosses it.
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(pixels[static_cast<std::size_t>(x + 50)], x == 2 ? kRed : kBlack) << x;
    }
    for (int y = 0; y < 9; ++y) {
        EXPECT_EQ(pixels[static_cast<std::size_t>(2 + y * 10)], kRed) << y;
    }
    EXPECT_EQ(pixels[2 + 90], kWhite); // the end pixel is not drawn
    EXPECT_EQ(countOf(pixels, kRed), 9);
    EXPECT_EQ(countOf(pixels, kBlack), 9);
}

TEST(Draw2DUILine, FewerThanTwoPointsShowThePlainBackgroundAndTheBaseLineIfAskedFor) {
    for (const Draw2DUILineType type : {Draw2DUILineType::Immediate, Draw2DUILineType::Anim}) {
        for (const bool baseLine : {false, true}) {
            SCOPED_TRACE(std::string(type == Draw2DUILineType::Anim ? "anim" : "immediate") +
                         (baseLine ? ", base line" : ""));
            toolstest::World world;
            auto& line = smallLine(world, type, {{1, 1}});
            line.NeedBaseLine = baseLine;
            line.AnimTime = 0.2F;
            line.BgColor = {10, 20, 30, 255};
            // Twenty frames outlast the 0.2 s animation, so both modes are compared in their final
            // state. One point gives no segment, yet the base line still replaces 10 of the 100
            // background pixels.
            world.tick(20);
            const auto pixels = texturePixels(line);
            EXPECT_EQ(countOf(pixels, Color32{10, 20, 30, 255}), baseLine ? 90 : 100);
            EXPECT_EQ(countOf(pixels, kBlack), baseLine ? 10 : 0) << "the row y = 5";
        }
    }
}

TEST(Draw2DUILine, AnimRevealsThePixelsInListOrderOverItsTime) {
    toolstest::World world;
    // Ten pixels along y = 0, over 1 s: the tween runs 0 .. 9.
    auto& line = smallLine(world, Draw2DUILineType::Anim, {{0, 0}, {10, 0}});
    line.AnimTime = 1.0F;
    world.tick();
    EXPECT_LE(countOf(texturePixels(line), kRed), 1);
    // With the first tick this makes 30 frames, where the tween stands near 4.5 of 9. The range 4
    // to 6 leaves room for rounding and for a frame more or less.
    world.tick(29); // half a second
    const auto half = texturePixels(line);
    EXPECT_GE(countOf(half, kRed), 4);
    EXPECT_LE(countOf(half, kRed), 6);
    // Revealed from the first point on, without gaps.
    for (int x = 0; x < countOf(half, kRed); ++x) {
        EXPECT_EQ(half[static_cast<std::size_t>(x)], kRed) << x;
    }
    // Goes just past the full second. The tween has to reach its end value 9, the index of the
    // last pixel, for all ten to be shown.
    world.tick(31);
    EXPECT_EQ(countOf(texturePixels(line), kRed), 10);
    EXPECT_FALSE(line.animation().isActive());
}

TEST(Draw2DUILine, AnimWithAnEmptyPixelListPaintsNothing) {
    toolstest::World world;
    // Two equal points pass the minimum of two but produce no pixels, so this reaches the reveal
    // with an empty list, unlike a list of one point.
    auto& line = smallLine(world, Draw2DUILineType::Anim, {{3, 3}, {3, 3}});
    line.AnimTime = 0.2F;
    world.tick(20);
    EXPECT_EQ(countOf(texturePixels(line), kWhite), 100);
}

TEST(Draw2DUILine, ASecondAnimReplacesTheFirst) {
    toolstest::World world;
    auto& line = smallLine(world, Draw2DUILineType::Anim, {{0, 0}, {10, 0}});
    line.AnimTime = 1.0F;
    world.tick(10);
    line.ListPoints({{0, 9}, {10, 9}});
    // By now the first reveal has run for ten frames. The new one must stop it and also wipe what
    // it painted: after 40 frames, longer than 0.5 s, the ten red pixels all lie on row 9 and none
    // on row 0.
    line.AnimDraw(0.5F, false);
    world.tick(40);
    const auto pixels = texturePixels(line);
    EXPECT_EQ(countOf(pixels, kRed), 10);
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(pixels[static_cast<std::size_t>(90 + x)], kRed) << x;
    }
}

TEST(Draw2DUILine, DestroyedMidRevealStopsCleanly) {
    toolstest::World world;
    auto& line = smallLine(world, Draw2DUILineType::Anim, {{0, 0}, {10, 0}});
    world.tick(5);
    // Keeps a copy of the tween handle, because the component that line refers to is gone after
    // the destroy and its state can no longer be asked through it.
    const platform::Tween reveal = line.animation();
    ASSERT_TRUE(reveal.isActive());
    platform::destroy(line.gameObject());
    world.tick(200); // the reveal's callbacks must not reach the freed component
    EXPECT_FALSE(reveal.isActive());
}

TEST(Draw2DUILine, TheTextureShowsOnScreenAtTheRawImage) {
    toolstest::World world(200, 200);
    // Makes the reference resolution equal to the window, so one canvas unit is one pixel and the
    // positions below can be worked out exactly.
    world.canvasObject->getComponent<platform::Canvas>()->setReferenceResolution({200, 200});
    auto& line = smallLine(world, Draw2DUILineType::Immediate, {{0, 4}, {10, 4}});
    line.BgColor = {0, 0, 255, 255};
    world.tick();
    world.draw();
    // The 10 x 10 display sits centred: x 95..104, y 95..104; row 4 is y = 99.
    EXPECT_EQ(world.at(100, 99), kRed);
    EXPECT_EQ(world.at(100, 101), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(world.at(50, 50), kBlack);
}

} // namespace
