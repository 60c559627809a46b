/*
 * Draws small lists and checks the frames by reading back single pixels or all of them. The
 * Offscreen tests share a fixture with a 64 x 32 headless renderer and one DrawList, whose
 * contents stay from one frame() call to the next until cleared. The other tests make their own
 * renderers. Two of them compare a window with a headless renderer given the same list, one for a
 * whole frame and one for a frame redrawn only where it changed. Those two read the window before
 * endFrame and are skipped when no window can be made.
 */
#include "platform/core/debug_log.h"
#include "platform/render/draw_list.h"
#include "platform/render/presented_frame.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

using namespace platform;

namespace {

const Color32 kRed{255, 0, 0, 255};
const Color32 kGreen{0, 255, 0, 255};
const Color32 kBlack{0, 0, 0, 255};

// GoogleTest builds a new fixture for each test, so shake offsets, uploads and listed quads don't
// carry over from one test to another.
struct Offscreen : ::testing::Test {
    std::unique_ptr<Renderer> renderer = Renderer::create({RenderMode::Headless, 64, 32});
    DrawList list;

    /// (x, y) from the bottom left.
    Color32 at(const std::vector<Color32>& pixels, int x, int y) const {
        // readPixels has the top row first, so y = 0 is row 31 of the 32 and starts at index 1984.
        return pixels[static_cast<std::size_t>(31 - y) * 64 + static_cast<std::size_t>(x)];
    }
    void quad(const Texture2D* texture, float x0, float y0, float x1, float y1, Color32 color) {
        const Vector2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        list.addQuad(texture, corners, color);
    }
    // Draws everything the list holds at that moment and leaves the list as it is. Calling it
    // again repeats the same frame unless the test has changed something in between.
    std::vector<Color32> frame(Color clear = Color::black()) {
        renderer->beginFrame(clear);
        renderer->draw(list);
        renderer->endFrame();
        return renderer->readPixels();
    }
};

} // namespace

TEST_F(Offscreen, SolidQuadLandsOnItsPixelsWithYUp) {
    ASSERT_TRUE(renderer);
    // The quad covers columns 0-7 and rows 0-3. The checks take its first and last pixels and the
    // nearest ones outside, (8, 0) and (0, 4), so an error of one pixel shows.
    quad(nullptr, 0, 0, 8, 4, kRed); // the bottom-left corner of the frame
    const auto pixels = frame({0, 0, 1, 1});
    ASSERT_EQ(pixels.size(), 64U * 32U);
    EXPECT_EQ(at(pixels, 0, 0), kRed);
    EXPECT_EQ(at(pixels, 7, 3), kRed);
    EXPECT_EQ(at(pixels, 8, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(at(pixels, 0, 4), (Color32{0, 0, 255, 255}));
}

TEST_F(Offscreen, ShakeShiftsEverythingUntilReset) {
    quad(nullptr, 10, 10, 12, 12, kGreen);
    // The offset has y up like the list: (10, 10) moves to (15, 7). The quad is only 2 pixels
    // wide, so its old place is left black.
    renderer->setShakeOffset({5, -3});
    auto pixels = frame();
    EXPECT_EQ(at(pixels, 15, 7), kGreen);
    EXPECT_EQ(at(pixels, 10, 10), kBlack);
    // The offset applies to later frames too, so it has to be set back to zero by hand.
    renderer->setShakeOffset({});
    pixels = frame();
    EXPECT_EQ(at(pixels, 10, 10), kGreen);
}

TEST_F(Offscreen, TexturesUploadOnceAndAgainAfterApply) {
    Texture2D texture(2, 1);
    texture.setPixel(0, 0, kRed);
    texture.setPixel(1, 0, kGreen);
    texture.apply();
    // Each of the two texels is spread over 16 columns. Columns 4 and 28 lie on the outer side of
    // the texel centres, at 8 and 24, where filtering doesn't mix the colours.
    quad(&texture, 0, 0, 32, 32, Color32{255, 255, 255, 255});
    auto pixels = frame();
    EXPECT_EQ(at(pixels, 4, 16), kRed);
    EXPECT_EQ(at(pixels, 28, 16), kGreen);
    EXPECT_EQ(renderer->uploadedTextureCount(), 1);

    texture.setPixel(0, 0, kGreen);
    pixels = frame(); // not applied: the old upload still shows
    EXPECT_EQ(at(pixels, 4, 16), kRed);
    texture.apply();
    pixels = frame();
    EXPECT_EQ(at(pixels, 4, 16), kGreen);
    // Still 1: the new upload takes the place of the old one and is not added beside it.
    EXPECT_EQ(renderer->uploadedTextureCount(), 1);

    list.clear(); // an upload nobody draws any more is released after a while
    // The texture itself is alive throughout, so the count can only drop because the upload goes
    // unused.
    for (int i = 0; i < 200; ++i) {
        (void)frame();
    }
    EXPECT_EQ(renderer->uploadedTextureCount(), 0);
}

TEST_F(Offscreen, StrayIndicesDropTheirTriangleOnly) {
    const DrawVertex v[4] = {
        {{0, 0}, kRed, {}}, {{0, 8}, kRed, {}}, {{8, 8}, kRed, {}}, {{8, 0}, kRed, {}}};
    const int indices[] = {0, 1, 9, 0, 2, 3, 1, 2}; // a bad triangle, a good one, a leftover
    list.addTriangles(nullptr, v, 4, indices, 8);
    // Of the 8 indices, 0, 1, 9 go because there are only 4 vertices, and 1, 2 because they make
    // no triangle, which leaves 0, 2, 3.
    EXPECT_EQ(list.indices().size(), 3U);
    const auto pixels = frame();
    EXPECT_EQ(at(pixels, 6, 1), kRed);   // below the diagonal: the good triangle
    EXPECT_EQ(at(pixels, 1, 6), kBlack); // above it: the dropped one
}

TEST_F(Offscreen, ScreenshotWritesThePicture) {
    quad(nullptr, 0, 0, 64, 16, kRed);
    const std::string dir = INKPASS_TEST_TMP;
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/shot.png";
    // A file left by an earlier run could otherwise be loaded and pass for this one.
    std::filesystem::remove(path);
    // Asked for before the frame is drawn; the file must be complete once that frame has ended.
    renderer->requestScreenshot(path);
    (void)frame();
    auto shot = Texture2D::loadPng(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 64);
    EXPECT_EQ(shot->getPixel(3, 3), kRed);    // bottom half red
    EXPECT_EQ(shot->getPixel(3, 20), kBlack); // top half clear

    LogCapture log;
    // A path that can't be written must give false and a log entry naming it.
    EXPECT_FALSE(renderer->screenshot("/nonexistent-dir/shot.png"));
    EXPECT_TRUE(log.contains("/nonexistent-dir/shot.png"));
}

TEST(Renderer, RefusesAnEmptyFrame) {
    LogCapture log;
    EXPECT_FALSE(Renderer::create({RenderMode::Headless, 0, 100}));
    // The log has to give the refused size as width x height.
    EXPECT_TRUE(log.contains("0x100"));
}

TEST(Renderer, WindowAndOffscreenDrawTheSamePixels) {
    // SDL's dummy video driver (what the test runner sets) gives windows a software renderer.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::unique_ptr<Renderer> window =
        Renderer::create({RenderMode::Windowed, 64, 32, "test", false, false});
    if (!window) {
        GTEST_SKIP() << "no video driver for a window here";
    }
    std::unique_ptr<Renderer> offscreen = Renderer::create({RenderMode::Headless, 64, 32});
    EXPECT_NE(window->windowId(), 0U);
    Texture2D texture(2, 2, kGreen);
    texture.setPixel(0, 1, kRed);
    DrawList list;
    // The lowest corner lies at y = -4, below the frame, so clipping is compared as well as
    // slanted edges.
    const Vector2 solid[4] = {{2, 2}, {12, 30}, {40, 24}, {30, -4}}; // rotated
    list.addQuad(nullptr, solid, kRed);
    const Vector2 picture[4] = {{40, 4}, {40, 28}, {60, 28}, {60, 4}};
    list.addQuad(&texture, picture, Color32{255, 255, 255, 200});
    std::vector<Color32> frames[2];
    Renderer* renderers[2] = {window.get(), offscreen.get()};
    for (int i = 0; i < 2; ++i) {
        renderers[i]->beginFrame({0.1F, 0.2F, 0.3F, 1});
        renderers[i]->draw(list);
        // Both are read at the same point, after drawing and before endFrame.
        frames[i] = renderers[i]->readPixels();
        renderers[i]->endFrame();
    }
    ASSERT_EQ(frames[0].size(), frames[1].size());
    EXPECT_TRUE(frames[0] == frames[1]);
}

TEST(Renderer, AFrameRedrawnInPartShowsWhatTheWholeFrameShows) {
    // The last argument, 0, keeps a driver that is already set in the environment. It has to run
    // before the window is created, since SDL reads the variable when it starts video.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::unique_ptr<Renderer> window =
        Renderer::create({RenderMode::Windowed, 96, 64, "test", false, false});
    if (!window) {
        GTEST_SKIP() << "no video driver for a window here";
    }
    // Draws each changed list in full, as the reference for the part redrawn in the window.
    std::unique_ptr<Renderer> whole = Renderer::create({RenderMode::Headless, 96, 64});
    // Pictures scaled up and down, turned and see-through, over a solid background, as a
    // screen's buttons are: the part redrawn cuts through them.
    Texture2D big(37, 23, kGreen);
    Texture2D small(3, 3, kRed);
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 37; ++x) {
            big.setPixel(x, y,
                         Color32{static_cast<std::uint8_t>(x * 7), 90,
                                 static_cast<std::uint8_t>(y * 11), 255});
        }
    }
    small.setPixel(1, 1, Color32{0, 0, 255, 128});
    Texture2D other(5, 4, Color32{200, 100, 0, 160});
    // Only the button's position and picture vary between lists, so whatever changes on the frame
    // comes from that last quad. It is 17.3 wide: at 50.2 it ends at 67.5.
    const auto build = [&](DrawList& list, float buttonX, const Texture2D* button) {
        list.clear();
        const Vector2 back[4] = {{0, 0}, {0, 64}, {96, 64}, {96, 0}};
        list.addQuad(nullptr, back, Color32{30, 40, 50, 255});
        const Vector2 picture[4] = {{5.5F, 3.25F}, {5.5F, 60.75F}, {90.5F, 60.75F}, {90.5F, 3.25F}};
        list.addQuad(&big, picture, Color32{255, 255, 255, 255});
        const Vector2 turned[4] = {{20, 10}, {14, 30}, {40, 38}, {46, 18}};
        list.addQuad(&small, turned, Color32{255, 255, 255, 200});
        const Vector2 moving[4] = {
            {buttonX, 20}, {buttonX, 41.5F}, {buttonX + 17.3F, 41.5F}, {buttonX + 17.3F, 20}};
        list.addQuad(button, moving, Color32{255, 255, 255, 230});
    };
    DrawList first;
    build(first, 50.2F, &other);
    PresentedFrame presented;
    window->beginFrame({0.1F, 0.2F, 0.3F, 1});
    window->draw(first);
    std::vector<Color32> shown = window->readPixels();
    window->endFrame();
    // Called after each window frame with the list and clear colour just drawn, so the next
    // changedArea compares with what the window really shows.
    presented.remember(first, {0.1F, 0.2F, 0.3F, 1}, {}, 96, 64);
    // A partial redraw leaves the rest of the frame alone, so it only works if the window still
    // holds the last one.
    ASSERT_TRUE(window->keepsLastFrame());

    // The second change keeps the button at 57.9 and swaps only its picture, so it must be found
    // without any vertex having moved.
    const struct {
        const char* what;
        float buttonX;
        const Texture2D* button;
    } changes[] = {{"a button moved", 57.9F, &other},
                   {"a button shows another picture", 57.9F, &big}};
    for (const auto& change : changes) {
        DrawList next;
        build(next, change.buttonX, change.button);
        const auto area = presented.changedArea(next, {0.1F, 0.2F, 0.3F, 1}, {}, 96, 64);
        ASSERT_TRUE(area.has_value()) << change.what;
        EXPECT_FALSE(area->empty()) << change.what;
        // The button's old and new places together run from 50.2 to 75.2, about a quarter of the
        // frame.
        EXPECT_LT(area->width, 96) << change.what << ": only a part is redrawn";
        // The whole list is drawn again, but only pixels within the area may change.
        window->beginFrame({0.1F, 0.2F, 0.3F, 1}, *area);
        window->draw(next);
        const std::vector<Color32> part = window->readPixels();
        window->endFrame();
        presented.remember(next, {0.1F, 0.2F, 0.3F, 1}, {}, 96, 64);
        whole->beginFrame({0.1F, 0.2F, 0.3F, 1});
        whole->draw(next);
        whole->endFrame();
        const std::vector<Color32> expected = whole->readPixels();
        ASSERT_EQ(part.size(), expected.size());
        // Outside the area the pixels stay as they were shown. Inside, SDL's software
        // renderer starts a clipped scaled copy's filter a fraction of a texel off, so a
        // channel may differ by a few; a wrong area, clear or blend would differ by far more.
        int outsideDiffering = 0;
        int worst = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 96; ++x) {
                const std::size_t i =
                    static_cast<std::size_t>(63 - y) * 96 + static_cast<std::size_t>(x);
                // The area counts from the bottom left, as x and y do here, and its far edges are
                // not part of it.
                const bool inside = x >= area->x && x < area->x + area->width && y >= area->y &&
                                    y < area->y + area->height;
                if (!inside) {
                    // Compared with the window's frame before and not with the reference, since
                    // these pixels must not have been touched at all.
                    outsideDiffering += part[i] == shown[i] ? 0 : 1;
                    continue;
                }
                for (const auto channel : {&Color32::r, &Color32::g, &Color32::b, &Color32::a}) {
                    worst = std::max(worst,
                                     std::abs(int{part[i].*channel} - int{expected[i].*channel}));
                }
            }
        }
        EXPECT_EQ(outsideDiffering, 0) << change.what;
        EXPECT_LE(worst, 4) << change.what;
        // The second change is judged against the frame left by the first.
        shown = part;
    }
}
