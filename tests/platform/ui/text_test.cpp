/*
 * Draws Text components into an offscreen frame and judges them by the pixels read back, by the
 * size and line count of the texture the component rendered, and by what was logged. The tests add
 * a label to the fixture's frame, set its properties, call draw() and only then read results,
 * since the pixels date from the last draw. Sizes are set in canvas units and checked in pixels at
 * half that scale. The last test changes process-wide state, the default font and the data path,
 * and resets it at its end.
 */
#include "test_frame.h"

#include "platform/render/font.h"
#include "platform/render/texture.h"
#include "platform/ui/text.h"

using namespace platform;
using uitest::Frame;

namespace {

const std::string kFontPath = std::string(INKPASS_TEST_SOURCE_ASSETS) + "/Fonts/InkpassSans.ttf";

// The member order matters: the engine must exist before the frame, whose constructor creates game
// objects and whose draw() asks for Engine::current(). Destruction runs in reverse, so the font
// and the frame go before the engine.
struct Texts : ::testing::Test {
    Engine engine;
    Frame frame;
    std::shared_ptr<Font> font = Font::load(kFontPath, 40);

    // Counts the pixels in the half-open box x0..x1-1 by y0..y1-1 whose red is above 128, so a box
    // ending at 440 stops at row 439. The box must lie inside the frame, because Frame::at() does
    // not check its indices. Faint antialiased edges fall under the threshold and do not count.
    int litPixels(int x0, int y0, int x1, int y1) const {
        int lit = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                lit += frame.at(x, y).r > 128 ? 1 : 0;
            }
        }
        return lit;
    }
};

} // namespace

TEST_F(Texts, ChineseLabelRendersWithTheCommittedFont) {
    ASSERT_TRUE(font);
    // A missing glyph is reported here by its code point, for example 20851 for 关, rather than
    // showing up later as a puzzling pixel count.
    for (char32_t cp : {U'关', U'卡', U'1'}) {
        EXPECT_TRUE(font->hasGlyph(cp)) << static_cast<unsigned>(cp);
    }
    GameObject& label = frame.add("label");
    Frame::rect(label).setSizeDelta({600, 120}); // 300 x 60 pixels round the centre
    auto& text = label.addComponent<Text>();
    text.setFont(font);
    text.setFontSize(80);
    text.setColor(Color::white());
    text.setAlignment(TextAnchor::MiddleCenter);
    text.setText("关卡 1");
    frame.draw();

    ASSERT_TRUE(text.renderedTexture());
    EXPECT_NEAR(text.renderedTexture()->height(), font->lineHeight(40), 1); // 80 units at 0.5
    EXPECT_GT(litPixels(120, 450, 420, 510), 200);
    // The rect spans rows 450 to 510; these two checks leave a margin of 10 pixels on either side.
    EXPECT_EQ(litPixels(0, 0, 540, 440), 0);   // nothing below the rect
    EXPECT_EQ(litPixels(0, 520, 540, 960), 0); // nor above it

    // Left-aligned, the ink moves to the rect's left part.
    text.setAlignment(TextAnchor::MiddleLeft);
    frame.draw();
    EXPECT_GT(litPixels(120, 450, 200, 510), 50);
    EXPECT_EQ(litPixels(330, 450, 420, 510), 0);
}

TEST_F(Texts, AlignmentPlacesTheInkInsideTheRect) {
    ASSERT_TRUE(font);
    GameObject& label = frame.add("label");
    Frame::rect(label).setSizeDelta({800, 600}); // (70, 330)..(470, 630) in pixels
    auto& text = label.addComponent<Text>();
    text.setFont(font);
    text.setFontSize(60);
    text.setText("关卡");
    struct Case {
        TextAnchor anchor;
        int column; // 0 left, 1 centre, 2 right third of the rect
        int row;    // 0 bottom, 1 middle, 2 top third
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 2},    {TextAnchor::UpperCenter, 1, 2},
        {TextAnchor::UpperRight, 2, 2},   {TextAnchor::MiddleLeft, 0, 1},
        {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
        {TextAnchor::LowerLeft, 0, 0},    {TextAnchor::LowerCenter, 1, 0},
        {TextAnchor::LowerRight, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        text.setAlignment(c.anchor);
        frame.draw();
        long sumX = 0;
        long sumY = 0;
        long lit = 0;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                if (frame.at(x, y).r > 128) {
                    sumX += x;
                    sumY += y;
                    ++lit;
                }
            }
        }
        // Also keeps the averages below from dividing by zero when nothing was drawn.
        ASSERT_GT(lit, 100);
        const long cx = sumX / lit;
        const long cy = sumY / lit;
        // Integer division turns the ink's centre into a third of the 400-pixel width: 203 gives
        // 399 / 400 = 0, 270 gives 600 / 400 = 1. The row works the same over 300 pixels from 330
        // up, so the middle third is 430 to 529.
        EXPECT_EQ((cx - 70) * 3 / 400, c.column) << "centre x " << cx;
        EXPECT_EQ((cy - 330) * 3 / 300, c.row) << "centre y " << cy;
    }
}

TEST_F(Texts, WrapsInsideItsRect) {
    ASSERT_TRUE(font);
    GameObject& label = frame.add("label");
    Frame::rect(label).setSizeDelta({240, 600}); // about three 40-unit characters a line
    auto& text = label.addComponent<Text>();
    text.setFont(font);
    text.setFontSize(80);
    text.setText("再次点击退出游戏");
    frame.draw();
    // Eight characters at three a line break into 3 + 3 + 2; a wider font would only add lines.
    EXPECT_GE(text.renderedLineCount(), 3);
    EXPECT_LE(text.renderedTexture()->width(), 120);
}

TEST_F(Texts, TruncatingKeepsTheWholeLinesThatFitPickedByTheAlignment) {
    ASSERT_TRUE(font);
    GameObject& label = frame.add("label");
    const int lineSkip = font->lineHeight(20); // 40 units at the frame's scale 0.5
    // Three and a half lines high, so the half line is dropped too; (70, y0)..(470, y0 + h).
    Frame::rect(label).setSizeDelta({800, static_cast<float>(lineSkip) * 7.0F});
    auto& text = label.addComponent<Text>();
    text.setFont(font);
    std::string tenLines;
    for (int i = 0; i < 10; ++i) {
        // The last line gets no newline, so the text has exactly ten lines and the picks below
        // stay exact.
        tenLines += "line " + std::to_string(i) + (i < 9 ? "\n" : "");
    }
    text.setText(tenLines);
    text.setVerticalOverflow(VerticalWrapMode::Truncate);
    const struct {
        TextAnchor anchor;
        std::vector<std::string> shown;
    } cases[] = {
        {TextAnchor::LowerLeft, {"line 7", "line 8", "line 9"}},
        {TextAnchor::UpperLeft, {"line 0", "line 1", "line 2"}},
        {TextAnchor::MiddleLeft, {"line 3", "line 4", "line 5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.front());
        text.setAlignment(c.anchor);
        frame.draw();
        ASSERT_EQ(text.renderedLineCount(), 3);
        // The reference is drawn directly by the font from just the expected lines, so a wrong
        // pick of lines shows up as differing pixels.
        const auto expected = font->render(c.shown, 20, HorizontalAlign::Left);
        const auto& rendered = text.renderedTexture();
        ASSERT_TRUE(rendered);
        // Equal sizes are asserted first, which keeps the pixel loop inside both textures.
        ASSERT_EQ(rendered->width(), expected->width());
        ASSERT_EQ(rendered->height(), expected->height());
        int differing = 0;
        for (int y = 0; y < expected->height(); ++y) {
            for (int x = 0; x < expected->width(); ++x) {
                differing += rendered->getPixel(x, y).a != expected->getPixel(x, y).a ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0);
        // No ink outside the rect.
        const int top = 480 + static_cast<int>(lineSkip * 7 / 4.0F) + 1;
        // Half of the 3.5-line height is 7 / 4 of a line. With a line height of 24 that is 42
        // pixels, so rows 438 to 522 may hold ink, one pixel of slack included.
        const int bottom = 480 - static_cast<int>(lineSkip * 7 / 4.0F) - 1;
        EXPECT_EQ(litPixels(0, top, 540, 960), 0);
        EXPECT_EQ(litPixels(0, 0, 540, bottom), 0);
    }

    // A whole log queue: only its tail is laid out and drawn.
    std::string log;
    for (int i = 0; i < 501; ++i) {
        log += "queued line " + std::to_string(i) + "\n";
    }
    text.setAlignment(TextAnchor::LowerLeft);
    text.setText(log);
    frame.draw();
    EXPECT_EQ(text.renderedLineCount(), 3);
    EXPECT_LE(text.renderedTexture()->height(), lineSkip * 3);

    // Overflowing (the default) draws every line, beyond the rect.
    text.setText(tenLines);
    text.setVerticalOverflow(VerticalWrapMode::Overflow);
    frame.draw();
    EXPECT_EQ(text.renderedLineCount(), 10);
}

TEST_F(Texts, WithoutAFontItUsesTheDefaultAndAMissingOneIsLoggedOnce) {
    LogCapture log;
    GameObject& label = frame.add("label");
    auto& text = label.addComponent<Text>();
    text.setText("1");
    Application::setDataPath("/nonexistent-assets");
    // Clearing the default makes the next draw look for it again, now under the data path set
    // above.
    Text::setDefaultFont(nullptr);
    frame.draw();
    // The second draw is there to show that the failed lookup is not logged again for each frame.
    frame.draw();
    EXPECT_EQ(log.count(LogSeverity::Error), 1);
    EXPECT_TRUE(log.contains("/nonexistent-assets/Fonts/InkpassSans.ttf"));
    EXPECT_FALSE(text.renderedTexture());

    Application::setDataPath(INKPASS_TEST_SOURCE_ASSETS);
    Text::setDefaultFont(nullptr);
    frame.draw();
    EXPECT_TRUE(text.renderedTexture());

    log.clear();
    EXPECT_FALSE(Font::load(std::string(INKPASS_TEST_SOURCE_ASSETS) + "/Fonts/OFL.txt"));
    EXPECT_TRUE(log.contains("OFL.txt"));
    // Both settings outlive this test, so they are put back for tests that run later in the same
    // process.
    Text::setDefaultFont(nullptr);
    Application::setDataPath("assets");
}
