/*
 * Checks line wrapping and text rasterising against a real font loaded from the source assets.
 * Each test asserts the font first, because everything after it dereferences the pointer. The wrap
 * limits are measured with the same font at the same size 40 that wrap gets, so no glyph width is
 * hard-coded.
 */
#include "platform/render/font.h"
#include "platform/render/texture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct Fonts : ::testing::Test {
    std::shared_ptr<Font> font =
        Font::load(std::string(INKPASS_TEST_SOURCE_ASSETS) + "/Fonts/InkpassSans.ttf", 40);
};

} // namespace

TEST_F(Fonts, WrapsAtSpacesBetweenCharactersOfChineseAndInsideOverlongWords) {
    ASSERT_TRUE(font);
    const int em = font->measureWidth("关", 40); // a full-width character
    ASSERT_GT(em, 0);
    struct Case {
        const char* name;
        std::string text;
        int maxWidth;
        std::vector<std::string> lines;
    };
    // The space at a break is dropped: "ab ab ab" limited to the width of "ab ab" gives "ab ab"
    // and "ab". A final newline adds an empty last line.
    const Case cases[] = {
        {"no limit", "关卡 12", 0, {"关卡 12"}},
        {"line breaks kept", "a\nb\n", 0, {"a", "b", ""}},
        {"chinese anywhere", "再次点击退出", em * 4, {"再次点击", "退出"}},
        {"latin at spaces", "ab ab ab", font->measureWidth("ab ab", 40), {"ab ab", "ab"}},
        {"overlong word split", "abcdefgh", font->measureWidth("abc", 40), {"abc", "def", "gh"}},
        {"mixed", "关卡 12", em * 2, {"关卡", "12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(font->wrap(c.text, 40, c.maxWidth), c.lines);
    }
}

TEST_F(Fonts, RendersCoverageAsAlphaOnWhite) {
    ASSERT_TRUE(font);
    auto texture = font->render({"关卡", "1"}, 40, HorizontalAlign::Center);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->height(), 2 * font->lineHeight(40));
    int opaque = 0;
    bool allWhite = true;
    for (const Color32& c : texture->pixels()) {
        opaque += c.a > 200 ? 1 : 0;
        allWhite = allWhite && c.r == 255 && c.g == 255 && c.b == 255;
    }
    EXPECT_GT(opaque, 100);
    EXPECT_TRUE(allWhite);
    // A lone empty line has nothing to draw, so the result is null rather than a blank texture.
    EXPECT_FALSE(font->render({""}, 40, HorizontalAlign::Left));
}
