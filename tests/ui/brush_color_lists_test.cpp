/*
 * Plays the brush and colour pages of the panel through simulated taps and reads the outcome from
 * slot colours, saved preferences, sounds and the drawing surface. A typical test sets up saved
 * ids and owned slots, opens the panel, then compares a page's slot colours with an expected
 * pattern in which highlight marks the current slot, red a drawn one and white the rest. Saved ids
 * go into the PanelGame constructor so they exist at start-up, and owned ids are set before open
 * so the lists find them.
 */
#include "panel_fixture.h"

#include "platform/core/debug_log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/resources/resources.h"
#include "ui/brush_list.h"
#include "ui/btn_brush_select.h"
#include "ui/btn_color_select.h"
#include "ui/color_list.h"

#include <vector>

using inkpass::DataManager;
using paneltest::kHighlight;
using paneltest::kRed;
using paneltest::kWhite;
using paneltest::Page;
using paneltest::PanelGame;
using paneltest::Rgba;

namespace {

std::vector<Rgba> slotColors(Page page) {
    std::vector<Rgba> out;
    for (int id = 0; id < PanelGame::slotCount(page); ++id) {
        out.push_back(PanelGame::slotColor(page, id));
    }
    return out;
}

/// White everywhere but the listed slots.
std::vector<Rgba> painted(std::initializer_list<std::pair<int, Rgba>> slots) {
    // Nine entries to match the slots of a page; a page with another number of slots would fail
    // every comparison with slotColors.
    std::vector<Rgba> out(9, kWhite);
    for (const auto& [id, colour] : slots) {
        // Unchecked index, so ids must lie between 0 and 8.
        out[static_cast<std::size_t>(id)] = colour;
    }
    return out;
}

// Reaches the component directly, for the draw steps and unlocks that these tests trigger without
// a tap.
inkpass::BrushList& brushList() {
    return PanelGame::componentAt<inkpass::BrushList>(PanelGame::child("BrushPlane"));
}
inkpass::ColorList& colorList() {
    return PanelGame::componentAt<inkpass::ColorList>(PanelGame::child("ColorPlane"));
}

} // namespace

TEST(BrushColorLists, TheCurrentBrushIsHighlightedAndAPickMovesTheHighlight) {
    PanelGame game({{"currentbrushid", 3}});
    DataManager::Instance()->playerData.arrBrushID = {0, 3, 5};
    game.open();
    EXPECT_EQ(slotColors(Page::Brush), painted({{3, kHighlight}}));
    game.wait(0.1F);
    EXPECT_EQ(slotColors(Page::Brush), painted({{3, kHighlight}}))
        << "the owned slots' white from the panel's start-up is painted over";

    // Set high on purpose: the value below 0.1 afterwards shows that the pick restarted the timer,
    // with some room for the frames the tap takes.
    DataManager::Instance()->sleepWaitTime = 9.0F;
    // Sounds are counted from here because opening the panel may have played the same click.
    const int clicks = game.played("Sounds/btn");
    game.tapAt(PanelGame::selectPath(Page::Brush, 5));
    EXPECT_EQ(slotColors(Page::Brush), painted({{5, kHighlight}}));
    EXPECT_EQ(platform::PlayerPrefs::getInt("currentbrushid"), 5);
    EXPECT_EQ(PanelGame::drawing().imgBrush->sprite(),
              platform::Resources::loadSprite("UI/brush_5"))
        << "the picture under the finger is the new brush";
    EXPECT_EQ(game.played("Sounds/btn"), clicks + 1) << "a brush pick clicks";
    EXPECT_LT(DataManager::Instance()->sleepWaitTime, 0.1F);

    game.tapAt(PanelGame::slotPath(Page::Brush, 7)); // locked: its button is hidden
    // Slot 7 is not among the owned 0, 3 and 5, so the saved id stays at the 5 picked before.
    EXPECT_EQ(platform::PlayerPrefs::getInt("currentbrushid"), 5);
}

TEST(BrushColorLists, AColourPickColoursTheNextSegmentsAndSavesWithoutASound) {
    PanelGame game;
    DataManager::Instance()->playerData.arrColorID = {0, 4};
    game.open();
    // The panel opens on the brush page, so the colour page has to be shown before its slots can
    // be tapped.
    game.tapAt(PanelGame::child("BtnColor"));
    const int clicks = game.played("Sounds/btn");
    game.tapAt(PanelGame::selectPath(Page::Color, 4));
    EXPECT_EQ(game.played("Sounds/btn"), clicks) << "a colour pick makes no sound";
    EXPECT_EQ(paneltest::rgba(PanelGame::drawing().lineColor),
              paneltest::rgba(PanelGame::strokeColor(4)));
    EXPECT_EQ(platform::PlayerPrefs::getInt("currentcolorid"), 4);
    EXPECT_EQ(slotColors(Page::Color), painted({{4, kHighlight}}));

    game.tapAt(PanelGame::child("BtnClose"));
    const auto areas = game.answerCenters();
    game.press(game.emptyPoint());
    game.moveTo(game.emptyPoint(), areas[0]);
    const auto& segments = PanelGame::drawing().arrLine;
    // Makes sure the drag produced segments; on an empty list the loop below would pass without
    // checking anything.
    ASSERT_GT(segments.size(), 3U);
    for (const auto& segment : segments) {
        const auto& image = testsupport::componentOf<platform::Image>(segment.get(), "a segment");
        EXPECT_EQ(paneltest::rgba(image.color()), paneltest::rgba(PanelGame::strokeColor(4)));
    }
    // Released after the checks, so the segments are examined while the stroke is still in
    // progress.
    game.release(areas[0]);
}

TEST(BrushColorLists, ADrawStepShowsTheCurrentSlotAndTheDrawnOneOnly) {
    PanelGame game;
    game.open();
    game.wait(0.1F);
    // Each call repaints the whole list: with nothing saved slot 0 is current and keeps its
    // highlight, the given slot turns red, and a slot drawn earlier goes back to white, as 7 does
    // when 2 follows.
    brushList().SetChildColor(7);
    EXPECT_EQ(slotColors(Page::Brush), painted({{0, kHighlight}, {7, kRed}}));
    brushList().SetChildColor(2);
    EXPECT_EQ(slotColors(Page::Brush), painted({{0, kHighlight}, {2, kRed}}));
    colorList().SetChildColor(8);
    EXPECT_EQ(slotColors(Page::Color), painted({{0, kHighlight}, {8, kRed}}));

    platform::LogCapture log;
    // One past the last slot, 8. The list is still repainted, which clears the red from slot 2,
    // and the bad index is logged instead of being used.
    brushList().SetChildColor(9); // no such slot
    colorList().ShowNowGet(-1);
    EXPECT_EQ(slotColors(Page::Brush), painted({{0, kHighlight}}));
    EXPECT_TRUE(log.contains("BrushPlane 没有这个位置：9"));
    EXPECT_TRUE(log.contains("arrColor[index] == null"));
}

TEST(BrushColorLists, UnlockingTheCurrentSlotPaintsItWhiteUntilItsListRepaints) {
    PanelGame game;
    game.open();
    game.wait(0.1F);
    // ShowNowGet paints its slot white without asking whether it is the current one, so the
    // highlight is lost until the list next repaints.
    brushList().ShowNowGet(0);
    colorList().ShowNowGet(0);
    EXPECT_EQ(PanelGame::slotColor(Page::Brush, 0), kWhite);
    EXPECT_EQ(PanelGame::slotColor(Page::Color, 0), kWhite);

    game.tapAt(PanelGame::child("BtnColor")); // the colour page repaints when it becomes active
    EXPECT_EQ(PanelGame::slotColor(Page::Color, 0), kHighlight);
    // Opening the colour page hid the brush page, so this tap activates it again and its repaint
    // restores slot 0.
    game.tapAt(PanelGame::child("BtnBrush"));
    EXPECT_EQ(PanelGame::slotColor(Page::Brush, 0), kHighlight);
}

TEST(BrushColorLists, SelectButtonsAreNumberedWhenTheirListIsBuilt) {
    PanelGame game;
    const auto& button =
        PanelGame::componentAt<inkpass::BtnBrushSelect>(PanelGame::selectPath(Page::Brush, 6));
    // The button gets its id when the list is built on first opening; -1 marks one that has no
    // number yet.
    EXPECT_EQ(button.Id(), -1) << "the panel has never been opened";
    game.open();
    for (int id = 0; id < 9; ++id) {
        EXPECT_EQ(
            PanelGame::componentAt<inkpass::BtnBrushSelect>(PanelGame::selectPath(Page::Brush, id))
                .Id(),
            id);
        EXPECT_EQ(
            PanelGame::componentAt<inkpass::BtnColorSelect>(PanelGame::selectPath(Page::Color, id))
                .Id(),
            id);
    }
}

TEST(BrushColorLists, WithoutTheDrawingSurfaceAPickChangesNothing) {
    PanelGame game;
    DataManager::Instance()->playerData.arrBrushID = {0, 2};
    DataManager::Instance()->playerData.arrColorID = {0, 2};
    // Deactivated before the panel opens, so the buttons' lookup of the drawing surface fails when
    // they start.
    testsupport::present(platform::GameObject::find("ImageBGDrawLine"), "ImageBGDrawLine")
        .setActive(false);
    platform::LogCapture log;
    game.open();
    game.tick();
    EXPECT_TRUE(log.contains("BtnBrushSelect 没有找到组件：ImageBGDrawLine"));

    game.wait(0.2F); // the brush button's click has ended
    const int clicks = game.played("Sounds/btn");
    game.tapAt(PanelGame::selectPath(Page::Brush, 2));
    EXPECT_TRUE(log.contains("BtnBrushSelectdrawBrush is null"));
    // The click is played even though the pick then fails for want of a surface; the preference
    // and the highlight stay untouched.
    EXPECT_EQ(game.played("Sounds/btn"), clicks + 1);
    EXPECT_FALSE(platform::PlayerPrefs::hasKey("currentbrushid"));
    EXPECT_EQ(PanelGame::slotColor(Page::Brush, 2), kWhite);

    game.tapAt(PanelGame::child("BtnColor"));
    game.tick();
    game.tapAt(PanelGame::selectPath(Page::Color, 2));
    EXPECT_FALSE(platform::PlayerPrefs::hasKey("currentcolorid"));
    EXPECT_EQ(PanelGame::slotColor(Page::Color, 2), kWhite);
}

TEST(BrushColorLists, AReturningPlayerStartsWithTheSavedBrushAndColour) {
    // Nothing opens the panel in this test, so the saved choice has to reach the drawing surface
    // during start-up and not through the lists.
    PanelGame game({{"currentbrushid", 4}, {"currentcolorid", 2}});
    EXPECT_FALSE(PanelGame::objectAt(paneltest::kPanel).activeSelf()) << "the panel stays closed";
    EXPECT_EQ(PanelGame::drawing().imgBrush->sprite(),
              platform::Resources::loadSprite("UI/brush_4"));
    EXPECT_EQ(paneltest::rgba(PanelGame::drawing().lineColor),
              paneltest::rgba(PanelGame::strokeColor(2)));
}

TEST(BrushColorLists, SavedIdsWithoutASlotLeaveTheDrawingAsItIs) {
    // Covers an id below the range, the first one past the last slot, and one far beyond it. Each
    // round builds a fresh game, so nothing carries over between values.
    for (int saved : {-1, 9, 1000}) {
        SCOPED_TRACE(saved);
        PanelGame game({{"currentbrushid", saved}, {"currentcolorid", saved}});
        EXPECT_EQ(PanelGame::drawing().imgBrush->sprite(),
                  platform::Resources::loadSprite("UI/brush_0"));
        EXPECT_EQ(paneltest::rgba(PanelGame::drawing().lineColor), kRed);
        game.open();
        game.wait(0.1F);
        // The drawing falls back to brush 0 and red, yet slot 0 is not highlighted: the highlight
        // follows the saved id, which matches no slot.
        EXPECT_EQ(slotColors(Page::Brush), painted({})) << "no slot is the current one";
    }
}
