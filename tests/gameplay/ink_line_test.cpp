// The line as the player sees it: a held zig-zag stroke screenshotted with and without its ink,
// brush by brush: soft edges, and a look of its own for each brush.

#include "game_fixture.h"

#include "gameplay/draw_lines_use_image.h"
#include "platform/render/renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/ink_stroke.h"
#include "platform/ui/ui_renderer.h"

#include <algorithm>
#include <memory>

using gametest::Game;
using platform::Color32;
using platform::Vector2;

namespace {

// The game window and the snapshot renderer share this size, so touch positions and pixels are on
// one scale and frames can be compared index by index.
constexpr int kW = 540;
constexpr int kH = 960;

// Looks the component up anew on each call, so it needs a live Game and follows whichever one is
// running.
inkpass::DrawLinesUseImage& drawing() {
    return testsupport::componentOf<inkpass::DrawLinesUseImage>(
        platform::GameObject::find("ImageBGDrawLine"), "ImageBGDrawLine");
}

// Draws the scene as it stands without running a frame, so two snapshots in a row differ only by
// what the test switched between them.
std::vector<Color32> snapshot() {
    auto renderer = platform::Renderer::create({platform::RenderMode::Headless, kW, kH});
    platform::UiRenderer ui;
    renderer->beginFrame(platform::Color::black());
    ui.drawScene(*renderer, platform::Engine::current().scene());
    renderer->endFrame();
    return renderer->readPixels();
}

/// What the held stroke changes on screen: the same frame with and without its ink line, the
/// pen-tip picture hidden in both.
struct InkPixels {
    // The three vectors share one index per pixel, and count is the number of true entries in
    // changed.
    std::vector<Color32> with;
    std::vector<Color32> without;
    std::vector<bool> changed;
    int count = 0;
};

// Holds a zig-zag stroke, takes one frame with the ink line and one without, then lifts the stroke
// so the same game can be used for the next brush. The brush id is set before the press, so the
// whole stroke belongs to one brush.
InkPixels inkOfHeldZigZag(Game& game, int brushId) {
    inkpass::DataManager::Instance()->playerData.BrushID = brushId;
    // A stroke starts on the picture: the zig-zag keeps inside it.
    const Vector2 picture = game.centre("UIGameMain/ImageBGDrawLine/go_GameSceneImg");
    // With the picture's centre at y 500 and the empty point at 700, the middle of the zig-zag
    // becomes 650 and its corners lie at 580 and 720.
    const Vector2 c{game.emptyPoint().x,
                    std::clamp(game.emptyPoint().y, picture.y - 150.0F, picture.y + 150.0F)};
    // Seven corners from x = 140 to 410 in steps of 45, alternately 70 below and 70 above the
    // middle.
    std::vector<Vector2> zig;
    for (int i = 0; i <= 6; ++i) {
        zig.push_back(
            {140.0F + 45.0F * static_cast<float>(i), c.y + (i % 2 == 0 ? -70.0F : 70.0F)});
    }
    game.press(zig.front());
    for (std::size_t i = 1; i < zig.size(); ++i) {
        game.moveTo(zig[i - 1], zig[i], 6.0F);
    }
    drawing().imgBrush->gameObject().setActive(false);
    InkPixels ink;
    ink.with = snapshot();
    platform::GameObject& line = drawing().inkLine->gameObject();
    // A line that was already hidden would make both frames equal and leave nothing to measure.
    EXPECT_TRUE(line.activeSelf());
    line.setActive(false);
    ink.without = snapshot();
    // Shown again before the lift, so the game ends the stroke from the state it left.
    line.setActive(true);
    game.release(zig.back());
    ink.changed.resize(ink.with.size());
    for (std::size_t i = 0; i < ink.with.size(); ++i) {
        const Color32 a = ink.with[i];
        const Color32 b = ink.without[i];
        // The channel differences are summed: 2 + 2 + 2 is still unchanged, 3 + 2 + 2 counts as
        // ink.
        ink.changed[i] = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6;
        ink.count += ink.changed[i] ? 1 : 0;
    }
    return ink;
}

/// Changed pixels that are neither the background nor the full ink: between the two.
float softShare(const InkPixels& ink, Color32 inkColor) {
    int soft = 0;
    for (std::size_t i = 0; i < ink.with.size(); ++i) {
        if (!ink.changed[i]) {
            continue;
        }
        // d runs from the background to the full ink and p from the background to the pixel seen;
        // t is how far p reaches along d. White under red ink gives d = (0, -255, -255); a pixel
        // of (255, 128, 128) gives p = (0, -127, -127) and t of about 0.5, which is soft.
        const float d[3] = {static_cast<float>(inkColor.r - ink.without[i].r),
                            static_cast<float>(inkColor.g - ink.without[i].g),
                            static_cast<float>(inkColor.b - ink.without[i].b)};
        const float p[3] = {static_cast<float>(ink.with[i].r - ink.without[i].r),
                            static_cast<float>(ink.with[i].g - ink.without[i].g),
                            static_cast<float>(ink.with[i].b - ink.without[i].b)};
        const float dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        // Where the background already has the ink's colour d is zero, so the pixel counts as full
        // ink and nothing is divided by zero.
        const float t = dd > 0 ? (p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / dd : 1.0F;
        soft += t > 0.08F && t < 0.92F ? 1 : 0;
    }
    // No ink at all gives 0, which fails the callers' lower bounds.
    return ink.count > 0 ? static_cast<float>(soft) / static_cast<float>(ink.count) : 0.0F;
}

/// Shared pixels over all the pixels either changes.
float overlap(const InkPixels& a, const InkPixels& b) {
    // Compares which pixels change, not their colours, and needs two frames of one size. 900
    // shared pixels out of 1000 give 0.9, too alike for the 0.85 limit. Two empty strokes give 1,
    // so they count as the same look.
    int both = 0;
    int either = 0;
    for (std::size_t i = 0; i < a.changed.size(); ++i) {
        both += a.changed[i] && b.changed[i] ? 1 : 0;
        either += a.changed[i] || b.changed[i] ? 1 : 0;
    }
    return either > 0 ? static_cast<float>(both) / static_cast<float>(either) : 1.0F;
}

} // namespace

// All nine strokes are drawn in one game along the same kind of path, so a difference in coverage
// comes from the brush.
TEST(InkLine, EveryBrushDrawsItsOwnLineWithSoftEdges) {
    Game game(kW, kH);
    std::vector<InkPixels> inks;
    for (int id = 0; id < 9; ++id) {
        inks.push_back(inkOfHeldZigZag(game, id));
        EXPECT_GT(inks.back().count, 1500) << "brush " << id << " draws a line";
    }
    // The default brush in the default red: its edges fade into the picture.
    EXPECT_GE(softShare(inks[0], {255, 0, 0, 255}), 0.10F);
    // A solid brush fades only at its edges, and still enough to be smooth.
    EXPECT_GE(softShare(inks[1], {255, 0, 0, 255}), 0.08F);
    int distinct = 0;
    for (int id = 1; id < 9; ++id) {
        const float shared = overlap(inks[0], inks[static_cast<std::size_t>(id)]);
        distinct += shared < 0.85F ? 1 : 0;
        EXPECT_LT(shared, 0.85F) << "brush " << id << " looks like the default one";
    }
    EXPECT_GE(distinct, 6);
}

TEST(InkLine, TheChosenColourTintsTheInkButNotTheRainbow) {
    Game game(kW, kH);
    drawing().lineColor = {0.0F, 0.4F, 1.0F, 1.0F};
    const InkPixels marker = inkOfHeldZigZag(game, 1);
    // The chosen colour is about (0, 102, 255) in bytes, inside the blue limits. Edge pixels blend
    // with the picture and may miss them, so only more than half must match; a single strongly red
    // pixel fails.
    int blue = 0;
    int red = 0;
    for (std::size_t i = 0; i < marker.with.size(); ++i) {
        if (marker.changed[i]) {
            blue += marker.with[i].b > 200 && marker.with[i].r < 40 ? 1 : 0;
            red += marker.with[i].r > 200 && marker.with[i].b < 40 ? 1 : 0;
        }
    }
    EXPECT_GT(blue, marker.count / 2);
    EXPECT_EQ(red, 0);

    // The blue set above still holds here, so finding all three hues shows that this brush does
    // not take the tint.
    const InkPixels rainbow = inkOfHeldZigZag(game, 5);
    int hues[3] = {0, 0, 0}; // mostly red, green, blue
    for (std::size_t i = 0; i < rainbow.with.size(); ++i) {
        const Color32 p = rainbow.with[i];
        if (rainbow.changed[i]) {
            const int top = std::max({p.r, p.g, p.b});
            // Ties go to red first, then green: (200, 200, 0) counts as red.
            hues[top == p.r ? 0 : top == p.g ? 1 : 2] += 1;
        }
    }
    for (int h : hues) {
        EXPECT_GT(h, rainbow.count / 10) << "the rainbow runs through the hues";
    }
}

TEST(InkLine, ATapShowsNoInkAndTheLiftClearsIt) {
    Game game(kW, kH);
    const Vector2 p = game.emptyPoint();
    game.press(p);
    ASSERT_TRUE(drawing().inkLine);
    EXPECT_FALSE(drawing().inkLine->gameObject().activeSelf()) << "a press alone draws nothing";
    // 80 pixels at 6 a frame make 13 moves, each with a frame of its own.
    game.moveTo(p, p + Vector2{80, 0}, 6.0F);
    EXPECT_TRUE(drawing().inkLine->gameObject().activeSelf());
    // Compared while the stroke is held, since the lift empties the ink line.
    EXPECT_EQ(drawing().inkLine->pointCount(), static_cast<int>(drawing().arrLine.size()))
        << "one ink point a segment";
    game.release(p + Vector2{80, 0});
    EXPECT_FALSE(drawing().inkLine->gameObject().activeSelf());
    EXPECT_EQ(drawing().inkLine->pointCount(), 0);
}
