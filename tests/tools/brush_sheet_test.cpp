// The brush sheet `make brushes` screenshots: one sample line a brush, each in its own look.
#include "platform/resources/resources.h"
#include "platform/ui/ink_stroke.h"
#include "tools/brush_sheet.h"
#include "tools_fixture.h"

#include <gtest/gtest.h>

TEST(BrushSheet, DrawsOneLineABrushInTheCataloguesLook) {
    toolstest::World world(720, 960);
    platform::Resources::setRoot(INKPASS_TEST_ASSETS);
    platform::Application::setDataPath(INKPASS_TEST_ASSETS);
    auto& sheet = world.add("Sheet").addComponent<inkpass::BrushSheet>();
    toolstest::World::rect(sheet.gameObject()).setSizeDelta({1080, 1350});
    world.tick();
    int linesWithInk = 0;
    float widest = 0;
    // Starts far above any real brush width, so the first line's width replaces it.
    float narrowest = 1e9F;
    for (int id = 0; id < 9; ++id) {
        platform::Transform* line = sheet.transform().find("Line" + std::to_string(id));
        ASSERT_NE(line, nullptr) << id;
        ASSERT_NE(line->gameObject().getComponent<platform::InkStroke>(), nullptr) << id;
        const auto& ink = *line->gameObject().getComponent<platform::InkStroke>();
        EXPECT_GT(ink.pointCount(), 100);
        linesWithInk += ink.mesh().indices().empty() ? 0 : 1;
        widest = std::max(widest, ink.style().width);
        narrowest = std::min(narrowest, ink.style().width);
    }
    EXPECT_EQ(linesWithInk, 9);
    // With one shared width w the check would read w > 2w and fail, so it passes only when the
    // widest brush is more than twice the narrowest.
    EXPECT_GT(widest, narrowest * 2.0F) << "the looks come from the catalogue, not the plain line";
    world.draw(platform::Color::white());
    int red = 0;
    for (const platform::Color32 p : world.pixels) {
        // White paper has green and blue at 255 and is left out, so only strongly red ink is
        // counted. 5000 such pixels are under 1 % of the 720 x 960 frame.
        red += p.r > 200 && p.g < 80 && p.b < 80 ? 1 : 0;
    }
    EXPECT_GT(red, 5000);
    // The cache outlives this world, so assets loaded from this root are dropped here.
    platform::Resources::clearCache();
}
