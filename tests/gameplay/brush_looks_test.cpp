// The brush catalogue: the shipped looks, and what a damaged catalogue leaves.
#include "game_fixture.h"

#include "gameplay/brush_looks.h"
#include "gameplay/draw_lines_use_image.h"
#include "platform/render/sprite.h"

using inkpass::BrushLooks;

// Reads the catalogue from the component of a running game, so the listing is checked as the game
// itself loaded it. Brush 0 is held to exact values; the other eight need only differ from the
// plain look in some field.
TEST(BrushLooks, TheShippedCatalogueGivesEachOfTheNineBrushesALookOfItsOwn) {
    gametest::Game game(540, 960);
    // A reference into the scene's component, valid only while game is alive.
    const BrushLooks& looks = testsupport::componentOf<inkpass::DrawLinesUseImage>(
                                  platform::GameObject::find("ImageBGDrawLine"), "ImageBGDrawLine")
                                  .brushLooks;
    ASSERT_EQ(looks.count(), 9);
    EXPECT_FLOAT_EQ(looks.look(0).width, 10.0F) << "the default brush keeps today's width";
    EXPECT_TRUE(looks.look(0).texture) << "its grain picture loads";
    EXPECT_GT(looks.look(5).hueCycle, 0.0F) << "the star wand is multicoloured";
    EXPECT_GT(looks.look(8).spacing, 0.0F) << "the spray draws dots";
    for (int id = 1; id < 9; ++id) {
        const platform::InkStyle& a = looks.look(id);
        // No brush has id -1, so this asks for the look that an unlisted id falls back to. A brush
        // missing from the catalogue would show that same width and fail the check below unless
        // some other field set it apart.
        const platform::InkStyle& plain = looks.look(-1);
        EXPECT_TRUE(a.width != plain.width || a.texture || a.spacing > 0 || a.hueCycle > 0)
            << "brush " << id << " is listed";
    }
}

// Each row is read into a fresh BrushLooks and checked twice: the log must give the reason and the
// file, and the widths must show which entries survived. Sound entries have width 20 and the plain
// look has 10, so the width alone tells them apart.
TEST(BrushLooks, ADamagedCatalogueIsLoggedAndTheRestIsKept) {
    struct Case {
        const char* name;
        const char* text;
        const char* logged; // a fragment of the warning
        int listedWidth20;  // the brush id expected with width 20, -1 none
    };
    // The negative width row lists id 4 twice: the refused -3 must not keep the later 20 from
    // being taken.
    const Case cases[] = {
        {"not JSON", "{\"brushes\": [", "not valid JSON", -1},
        {"no list", "{\"brush\": []}", "no \"brushes\" list", -1},
        {"a list at the top", "[1, 2]", "no \"brushes\" list", -1},
        {"an entry without an id", R"({"brushes": [{"width": 5}, {"id": 2, "width": 20}]})",
         "brushes[0] has no brush id", 2},
        {"an id out of range", R"({"brushes": [{"id": 9999, "width": 5}, {"id": 1, "width": 20}]})",
         "has no brush id", 1},
        {"a width of text",
         R"({"brushes": [{"id": 3, "width": "wide", "spacing": 9}, {"id": 0, "width": 20}]})",
         "\"width\" is not a number", 0},
        {"a negative width", R"({"brushes": [{"id": 4, "width": -3}, {"id": 4, "width": 20}]})",
         "\"width\" is out of range", 4},
        {"a colour of three", R"({"brushes": [{"id": 6, "width": 20, "color": [1, 0, 0]}]})",
         "\"color\" is not four numbers", 6},
    };
    for (const Case& c : cases) {
        // Capture starts before read so that the warning falls inside it, and it is new for each
        // row so that an earlier row's warning cannot satisfy this one.
        platform::LogCapture log;
        BrushLooks looks;
        looks.read(c.text, "brushes.json");
        EXPECT_TRUE(log.contains(c.logged)) << c.name;
        EXPECT_TRUE(log.contains("brushes.json")) << c.name << ": the line names the file";
        // In the row with a width of text, id 0 must give 20 while id 3 stays at 10. Id 9 is in no
        // row, so it must be plain in all of them.
        for (int id = 0; id < 10; ++id) {
            const float width = looks.look(id).width;
            if (id == c.listedWidth20) {
                EXPECT_FLOAT_EQ(width, 20.0F) << c.name << ": the sound entry is kept";
            } else {
                EXPECT_FLOAT_EQ(width, 10.0F)
                    << c.name << ": brush " << id << " draws the plain line";
            }
        }
    }
    // A field of the wrong form keeps the plain value while the rest of the entry is used.
    BrushLooks looks;
    looks.read(R"({"brushes": [{"id": 3, "width": "wide", "spacing": 9}]})", "brushes.json");
    EXPECT_FLOAT_EQ(looks.look(3).width, 10.0F);
    EXPECT_FLOAT_EQ(looks.look(3).spacing, 9.0F);
}
