/*
 * Checks when a frame counts as identical to the one last presented. remember records a draw list
 * with its clear colour, shake and size, matches compares a later frame with that record, and
 * forget drops it. The comparison goes by content, since a second list built the same way matches.
 * The test first sets a baseline, then varies one input at a time against it, and last changes the
 * texture's pixels.
 */
#include "platform/render/draw_list.h"
#include "platform/render/presented_frame.h"
#include "platform/render/texture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

const Color kClear{0.1F, 0.1F, 0.1F, 1.0F};

void quad(DrawList& list, const Texture2D* texture, float x, Color32 color = {255, 255, 255, 255}) {
    const Vector2 corners[4] = {{x, 0}, {x, 10}, {x + 10, 10}, {x + 10, 0}};
    list.addQuad(texture, corners, color);
}

} // namespace

TEST(PresentedFrame, OnlyTheSameListTexturesAndSettingsMatchTheLastPresentedFrame) {
    Texture2D picture(2, 2);
    Texture2D other(2, 2);
    // Clears first, so that the case which rebuilds with the other texture replaces the baseline
    // quads instead of adding to them.
    const auto build = [&](DrawList& list, const Texture2D* texture = nullptr) {
        list.clear();
        quad(list, nullptr, 0);
        quad(list, texture != nullptr ? texture : &picture, 20);
    };
    DrawList list;
    build(list);
    PresentedFrame frame;
    EXPECT_FALSE(frame.matches(list, kClear, {}, 540, 960)) << "nothing presented yet";
    frame.remember(list, kClear, {}, 540, 960);
    DrawList again;
    build(again);
    EXPECT_TRUE(frame.matches(again, kClear, {}, 540, 960));

    // Each change, on its own, makes the frame one to draw.
    const struct {
        const char* what;
        std::function<void(DrawList&)> change;
        Color clear;
        Vector2 shake;
        int width;
    } cases[] = {
        {"a quad moved a little", [](DrawList& l) { quad(l, nullptr, 0.001F); }, kClear, {}, 540},
        {"a colour",
         [](DrawList& l) {
             quad(l, nullptr, 0, {255, 255, 254, 255});
         },
         kClear,
         {},
         540},
        {"another texture in the same place",
         [&](DrawList& l) { build(l, &other); },
         kClear,
         {},
         540},
        {"the clear colour", nullptr, Color{0, 0, 0, 1}, {}, 540},
        {"the shake", nullptr, kClear, {1, 0}, 540},
        {"the size", nullptr, kClear, {}, 541},
    };
    for (const auto& c : cases) {
        DrawList changed;
        build(changed);
        // The last three cases hold an empty function and vary only the arguments of matches.
        // Calling an empty std::function would throw.
        if (c.change) {
            c.change(changed);
        }
        EXPECT_FALSE(frame.matches(changed, c.clear, c.shake, c.width, 960)) << c.what;
    }

    // New pixels in a texture it drew: its version moved on.
    picture.apply();
    EXPECT_FALSE(frame.matches(again, kClear, {}, 540, 960)) << "the texture's pixels changed";
    // The list itself is unchanged; remembering it again takes up the texture's new version, so
    // the next comparison matches.
    frame.remember(again, kClear, {}, 540, 960);
    EXPECT_TRUE(frame.matches(again, kClear, {}, 540, 960));

    frame.forget(); // the window was exposed: what it shows is gone
    EXPECT_FALSE(frame.matches(again, kClear, {}, 540, 960));
}
