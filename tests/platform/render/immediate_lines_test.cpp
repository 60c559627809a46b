#include "platform/core/debug_log.h"
#include "platform/render/draw_list.h"
#include "platform/render/immediate_lines.h"
#include "platform/render/renderer.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct Lines : ::testing::Test {
    void TearDown() override { GL::clear(); }
    std::unique_ptr<Renderer> renderer = Renderer::create({RenderMode::Headless, 100, 50});
    DrawList list;

    std::vector<Color32> draw() {
        GL::flushInto(list, 100, 50);
        renderer->beginFrame(Color::black());
        renderer->draw(list);
        renderer->endFrame();
        return renderer->readPixels();
    }
    static Color32 at(const std::vector<Color32>& pixels, int x, int y) {
        return pixels[static_cast<std::size_t>(49 - y) * 100 + static_cast<std::size_t>(x)];
    }
};

} // namespace

TEST_F(Lines, PixelAndViewportCoordinatesAndPassTint) {
    GL::begin();
    GL::color(Color::red());
    GL::vertex3(10, 5, 0); // pixels: a horizontal line at y = 5
    GL::vertex3(90, 5, 0);
    GL::end();
    GL::pushMatrix();
    GL::loadOrtho();
    GL::setPass({0, 1, 1, 1}); // the white line below comes out cyan
    GL::begin();
    GL::color(Color::white());
    GL::vertex3(0.5F, 0.2F, 0); // viewport: a vertical line at x = 50 from y = 10 to 40
    GL::vertex3(0.5F, 0.8F, 0);
    GL::end();
    GL::popMatrix();
    EXPECT_EQ(GL::queuedLineCount(), 2);
    const auto pixels = draw();
    EXPECT_EQ(at(pixels, 30, 5), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(at(pixels, 30, 6), (Color32{0, 0, 0, 255})); // one pixel wide
    EXPECT_EQ(at(pixels, 50, 25), (Color32{0, 255, 255, 255}));
    EXPECT_EQ(at(pixels, 51, 25), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(GL::queuedLineCount(), 0); // drawn once, then forgotten
}

TEST_F(Lines, MisuseIsLoggedAndHarmless) {
    LogCapture log;
    GL::vertex3(1, 1, 0); // outside begin/end
    GL::popMatrix();      // nothing pushed
    GL::end();            // nothing begun
    GL::begin();
    GL::vertex3(1, 1, 0);
    GL::vertex3(2, 2, 0);
    GL::vertex3(3, 3, 0); // no partner: dropped at end
    GL::end();
    EXPECT_EQ(GL::queuedLineCount(), 1);
    EXPECT_EQ(log.count(LogSeverity::Error), 3);
    (void)draw();
    EXPECT_EQ(list.indices().size(), 6U);
}
