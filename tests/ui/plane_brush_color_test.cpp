/*
 * Tests the brush and colour panel on the running scene: which ids can still be won, how a draw
 * steps over the slots, and how its prize is granted and stored. A test usually sets the owned ids
 * through owned(), then opens the panel, which builds the pools from them, so the edit has to come
 * first. A reward comes from a watched video or straight from reward(), and drawing() and
 * watchDraw() follow the draw up to the grant. The owned ids live both in DataManager's player
 * data and in PlayerPrefs, so tests look at either or both.
 */
#include "panel_fixture.h"

#include "framework/msg_center.h"
#include "platform/core/debug_log.h"
#include "platform/core/random.h"
#include "platform/core/trace.h"
#include "platform/prefs/player_prefs.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

using inkpass::DataManager;
using inkpass::MessageEventType;
using inkpass::MsgCenter;
using paneltest::Page;
using paneltest::PanelGame;

namespace {

// A new player owns id 0 alone out of 0 to 8, which leaves these eight. The order matters too: a
// draw without steps takes the highest locked id, the one at the front.
const std::vector<int> kNewPlayerPool{8, 7, 6, 5, 4, 3, 2, 1};

// Sends the message a finished video ends in, without the watch button or the ad network.
// Listeners run before the broadcast returns, so a test can check drawing() or owned() on the very
// next line.
void reward(Page page) {
    MsgCenter<>::Broadcast(page == Page::Brush
                               ? MessageEventType::GameMainClickWatchVedioBrushReturn
                               : MessageEventType::GameMainClickWatchVedioColorReturn);
}

// Gives the live list, not a copy. Writing to it changes the player data in memory only; the
// stored list stays as it was until a grant saves it.
std::vector<int>& owned(Page page) {
    auto& player = DataManager::Instance()->playerData;
    return page == Page::Brush ? player.arrBrushID : player.arrColorID;
}

// Gives the panel's live pool, which a grant shrinks. A test that compares before and after has to
// copy it first.
std::vector<int>& pool(Page page) {
    auto& plane = PanelGame::plane();
    return page == Page::Brush ? plane.arrRandomBrush : plane.arrRandomColor;
}

// Tells whether a draw is stepping over the slots. It stays false for a prize granted inside the
// reward itself, as happens with one id left or with the panel closed.
bool drawing(Page page) {
    return page == Page::Brush ? PanelGame::plane().IsDrawingBrush()
                               : PanelGame::plane().IsDrawingColor();
}

/// The slots the draw paints red, one entry a step: each frame the red slot is noted and
/// painted white again, so a step that lands on the same slot twice still shows.
struct DrawSteps {
    // Seconds since watchDraw was called, so the first step is at 0.
    std::vector<double> times;
    // Runs parallel to times: ids[i] is the slot that was red at times[i].
    std::vector<int> ids;
    double length = 0.0; // from the reward to the grant
};
// Call this straight after the reward, before any frame passes: the clock starts here, and the
// first step is already painted. `frame` is the game time per tick and so the precision of the
// times; `seconds` caps the watch in case a draw never ends.
DrawSteps watchDraw(PanelGame& game, Page page, float frame, float seconds) {
    DrawSteps steps;
    const double start = platform::Time::time();
    const auto look = [&] {
        for (int id = 0; id < PanelGame::slotCount(page); ++id) {
            if (PanelGame::slotColor(page, id) == paneltest::kRed) {
                steps.times.push_back(platform::Time::time() - start);
                steps.ids.push_back(id);
                PanelGame::imageAt(PanelGame::slotPath(page, id))
                    .setColor(platform::Color::white());
            }
        }
    };
    look(); // the first step runs inside the reward's broadcast
    // Adding a half rounds to the nearest frame. A float quotient such as 6.0 / 0.001 may land
    // just under 6000, and plain truncation would then lose a frame.
    const int frames = static_cast<int>(seconds / frame + 0.5F);
    for (int i = 0; i < frames && drawing(page); ++i) {
        game.tick(1, frame);
        look();
    }
    // This is read after the frame in which the draw was seen to end, so it can be up to one frame
    // late. If the cap ran out first it is merely the time watched, which is why callers also
    // check drawing().
    steps.length = platform::Time::time() - start;
    return steps;
}

} // namespace

// Each case sets the same owned ids on both pages, opens the panel and compares the pools, the
// select buttons, the log and the padlocks. With {0, 3, 5} owned, for example, the pool is 8, 7,
// 6, 4, 2, 1.
TEST(PlaneBrushColor, TheLockedIdsMakeThePoolFromTheLastCatalogueIdDown) {
    const struct {
        std::vector<int> owned;
        std::vector<int> pool;
    } cases[] = {
        {{0}, kNewPlayerPool},
        {{0, 3, 5}, {8, 7, 6, 4, 2, 1}},
        {{5, 0, 5}, {8, 7, 6, 4, 3, 2, 1}}, // an id owned twice is still one id
        {{}, {8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8}, {}},
        {{0, -1, 42}, kNewPlayerPool}, // a damaged store: ids that do not exist are ignored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.owned));
        PanelGame game;
        owned(Page::Brush) = c.owned;
        owned(Page::Color) = c.owned;
        // Capturing has to start before open(), because the pool's log lines are written while the
        // panel opens.
        platform::LogCapture log;
        game.open();
        EXPECT_EQ(pool(Page::Brush), c.pool);
        EXPECT_EQ(pool(Page::Color), c.pool);
        for (int id = 0; id < 9; ++id) {
            // Counting above zero, not exactly one, lets the case that owns 5 twice pass as owned.
            // Ids outside 0 to 8, such as -1 and 42, are never asked about.
            const bool isOwned = std::count(c.owned.begin(), c.owned.end(), id) > 0;
            EXPECT_EQ(PanelGame::unlocked(Page::Brush, id), isOwned) << "brush " << id;
            EXPECT_EQ(PanelGame::unlocked(Page::Color, id), isOwned) << "colour " << id;
        }
        for (int id : c.pool) {
            EXPECT_TRUE(log.contains("可以随机到的笔：" + std::to_string(id)));
            EXPECT_TRUE(log.contains("可以随机到的颜色：" + std::to_string(id)));
        }
        // Padlocks and watch buttons are checked only after some game time, since the watch button
        // stays hidden until shortly after the panel starts.
        game.wait(0.1F);
        for (int id = 0; id < 9; ++id) {
            EXPECT_EQ(PanelGame::padlockShown(Page::Brush, id),
                      !PanelGame::unlocked(Page::Brush, id))
                << "brush " << id;
        }
        EXPECT_EQ(game.isShown(PanelGame::child("BtnWatchVedio").c_str()), !c.pool.empty());
        EXPECT_FALSE(game.isShown(PanelGame::child("BtnWatchVedioColor").c_str()))
            << "the colour page is not selected";
    }
}

// Goes from one owned id to all nine. Before grant n the player owns n ids, so grants 1 to 7
// animate over at least two locked ids, and grant 8 has a single one left and skips the animation.
TEST(PlaneBrushColor, ANewPlayerWinsEveryBrushOneVideoAtATime) {
    PanelGame game;
    // A fixed seed makes the draws the same on every run. The checks themselves hold for whichever
    // ids come up.
    platform::Random::seed(12);
    const std::string watch = PanelGame::child("BtnWatchVedio");
    game.open();
    EXPECT_FALSE(game.isShown(watch.c_str())) << "hidden while the pools are being built";
    game.tick();
    EXPECT_TRUE(game.isShown(watch.c_str())) << "shown 0.01 s after the start";
    EXPECT_EQ(pool(Page::Brush), kNewPlayerPool);
    game.wait(1.0F); // the ad network has a video ready

    for (int grant = 1; grant <= 8; ++grant) {
        SCOPED_TRACE(grant);
        const int asked = game.count("GameMainClickWatchVedioBrush");
        const int clicks = game.played("Sounds/btn");
        // Copied by value on purpose: the grant takes the prize out of the live pool, and the
        // checks below need the pool as it was when the draw began.
        const std::vector<int> before = pool(Page::Brush);
        game.tapAt(watch); // a double tap: the second one does nothing
        // watchVideo taps the button itself, so this is the second tap of the pair. The request
        // and click counts below may still rise by one only.
        ASSERT_TRUE(game.watchVideo(Page::Brush)) << "the video's reward";
        EXPECT_EQ(game.count("GameMainClickWatchVedioBrush"), asked + 1) << "asked once";
        EXPECT_EQ(game.played("Sounds/btn"), clicks + 1) << "and clicked once";
        if (grant < 8) {
            EXPECT_TRUE(drawing(Page::Brush));
            EXPECT_EQ(owned(Page::Brush).size(), static_cast<std::size_t>(grant));
            const auto steps = watchDraw(game, Page::Brush, gametest::kFrame, 6.0F);
            EXPECT_EQ(steps.ids.size(), 15U);
            for (int id : steps.ids) {
                EXPECT_THAT(before, ::testing::Contains(id)) << "only locked ids are drawn";
            }
        }
        // The eighth grant has one id left: it comes inside the reward, without a draw.
        EXPECT_FALSE(drawing(Page::Brush));
        ASSERT_EQ(owned(Page::Brush).size(), static_cast<std::size_t>(grant + 1));
        // A grant appends to the owned list, so the last entry is the newest prize.
        const int prize = owned(Page::Brush).back();
        EXPECT_THAT(before, ::testing::Contains(prize));
        EXPECT_THAT(pool(Page::Brush), ::testing::Not(::testing::Contains(prize)));
        EXPECT_EQ(pool(Page::Brush).size(), before.size() - 1);
        EXPECT_TRUE(PanelGame::unlocked(Page::Brush, prize));
        EXPECT_EQ(PanelGame::slotColor(Page::Brush, prize), paneltest::kWhite);
        game.tick();
        EXPECT_FALSE(PanelGame::padlockShown(Page::Brush, prize));
        EXPECT_TRUE(PanelGame::plane().isClickBtnWatchVideoBrush) << "armed again";
        EXPECT_EQ(game.isShown(watch.c_str()), grant < 8);
        game.wait(1.0F); // the next video loads
    }
    EXPECT_FALSE(game.isShown("UIGameMain/NoADLoad")) << "no video failed";
    // Every id is owned and stored.
    std::vector<int> all = owned(Page::Brush);
    // Prizes are listed in the order they were won, so the copy is sorted before it is compared
    // with the full catalogue.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    const std::string stored = platform::PlayerPrefs::getString("brushlist");
    EXPECT_EQ(std::count(stored.begin(), stored.end(), '|'), 8) << stored;
}

// Wins the last two colours in a row: the first through an animated draw, the second at once. The
// start line is logged both times, the final line only for the animated draw.
TEST(PlaneBrushColor, TheColourDrawLogsItsStartOnEveryDrawEvenTheLastOne) {
    PanelGame game;
    owned(Page::Color) = {0, 1, 2, 3, 4, 5, 6}; // two left
    game.open();
    game.tapAt(PanelGame::child("BtnColor"));
    game.wait(1.0F);
    ASSERT_TRUE(game.isShown(PanelGame::child("BtnWatchVedioColor").c_str()));

    platform::LogCapture log;
    ASSERT_TRUE(game.watchVideo(Page::Color));
    EXPECT_EQ(game.count("GameMainClickWatchVedioColor"), 1);
    EXPECT_TRUE(drawing(Page::Color)) << "two ids left: the draw animates over both";
    const auto steps = watchDraw(game, Page::Color, gametest::kFrame, 6.0F);
    EXPECT_EQ(steps.ids.size(), 15U);
    for (int id : steps.ids) {
        EXPECT_TRUE(id == 7 || id == 8) << id;
    }
    EXPECT_TRUE(log.contains("看视频，获得一个新的颜色"));
    EXPECT_TRUE(log.contains("开始随机颜色。。。"));
    EXPECT_TRUE(log.contains("最终的："));

    game.wait(1.0F);
    // Without clearing, the final line of the first draw would still be in the capture and the
    // check that it is absent below would fail.
    log.clear();
    ASSERT_TRUE(game.watchVideo(Page::Color));
    EXPECT_FALSE(drawing(Page::Color)) << "the last one comes at once";
    EXPECT_TRUE(log.contains("开始随机颜色。。。"));
    EXPECT_FALSE(log.contains("最终的："));
    EXPECT_EQ(owned(Page::Color).size(), 9U);
    EXPECT_FALSE(game.isShown(PanelGame::child("BtnWatchVedioColor").c_str()));
    EXPECT_EQ(platform::PlayerPrefs::getString("colorlist").size(), 17U); // nine ids and "|"s
}

// Having every colour owned separates the two reasons for a hidden watch button: the brush one
// hides because its page is not selected, the colour one because its pool is empty even while its
// page is.
TEST(PlaneBrushColor, TabsSwitchPagesWatchButtonsAndTabColours) {
    PanelGame game;
    owned(Page::Color) = {0, 1, 2, 3, 4, 5, 6, 7, 8}; // nothing left to win
    game.open();
    game.tick();
    const auto tabColour = [](const char* tab) {
        return paneltest::rgba(PanelGame::imageAt(PanelGame::child(tab)).color());
    };
    const paneltest::Rgba selected{143, 131, 183, 255};
    EXPECT_EQ(tabColour("BtnBrush"), selected);

    game.wait(0.2F); // the brush button's click has ended
    const int clicks = game.played("Sounds/btn");
    game.tapAt(PanelGame::child("BtnColor"));
    EXPECT_TRUE(game.isShown(PanelGame::child("ColorPlane").c_str()));
    EXPECT_FALSE(game.isShown(PanelGame::child("BrushPlane").c_str()));
    EXPECT_FALSE(game.isShown(PanelGame::child("BtnWatchVedio").c_str()));
    EXPECT_FALSE(game.isShown(PanelGame::child("BtnWatchVedioColor").c_str()))
        << "no colour is left to win";
    EXPECT_EQ(tabColour("BtnColor"), selected);
    EXPECT_EQ(tabColour("BtnBrush"), paneltest::kWhite);
    EXPECT_EQ(game.played("Sounds/btn"), clicks + 1) << "the tab clicks";

    game.tapAt(PanelGame::child("BtnBrush"));
    EXPECT_TRUE(game.isShown(PanelGame::child("BrushPlane").c_str()));
    EXPECT_FALSE(game.isShown(PanelGame::child("ColorPlane").c_str()));
    EXPECT_TRUE(game.isShown(PanelGame::child("BtnWatchVedio").c_str()));
    EXPECT_EQ(tabColour("BtnBrush"), selected);
    EXPECT_EQ(tabColour("BtnColor"), paneltest::kWhite);

    // Any value well above 0.1 works here; it only has to differ clearly from a freshly reset idle
    // time.
    DataManager::Instance()->sleepWaitTime = 9.0F;
    game.tapAt(PanelGame::child("BtnClose"));
    EXPECT_FALSE(game.isShown(paneltest::kPanel));
    EXPECT_LT(DataManager::Instance()->sleepWaitTime, 0.1F) << "the close resets the idle time";
}

// The slowing phase covers the steps whose index is above randomCount - lastCount, and the extra
// time doubles from twice waitTimeAdd. With 15, 5, 0.2 and 0.04, steps 0 to 10 pause 0.2 s, and
// steps 11 to 14 add 0.08, 0.16, 0.32 and 0.64, giving 0.28, 0.36, 0.52 and 0.84. So a lastCount
// of 5 slows four steps, unless the draw is shorter than that, as with 3 steps.
TEST(PlaneBrushColor, ThePacingSlowsTheLastStepsDown) {
    const struct {
        int randomCount;
        int lastCount;
        float waitTime;
        float waitTimeAdd;
        std::vector<double> pauses; // after each step, in game seconds
    } cases[] = {
        {15,
         5,
         0.2F,
         0.04F,
         {0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.28, 0.36, 0.52,
          0.84}}, // the panel's own pacing: 4.2 s
        {15,
         5,
         0.2F,
         0.03F,
         {0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.26, 0.32, 0.44,
          0.68}},                                  // the tuning component's: 3.9 s
        {4, 0, 0.1F, 0.05F, {0.1, 0.1, 0.1, 0.1}}, // no slowing phase
        {3, 5, 0.1F, 0.05F, {0.2, 0.3, 0.5}},      // every step slows
        {5, 5, 0.1F, 0.05F, {0.1, 0.2, 0.3, 0.5, 0.9}},
    };
    // Small frames keep the measurement inside the 0.02 s tolerance: even if each of 15 pauses
    // overran by a whole frame, the error would add up to only about 0.015 s.
    constexpr float kFine = 0.001F;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.randomCount << ", " << c.lastCount << ", "
                                          << c.waitTime << ", " << c.waitTimeAdd);
        PanelGame game;
        game.open();
        auto& plane = PanelGame::plane();
        // Set once the scene is up, so that these values replace the ones the tuning component has
        // put in place.
        plane.RandomCount(c.randomCount);
        plane.LastCount(c.lastCount);
        plane.WaitTime(c.waitTime);
        plane.WaitTimeAdd(c.waitTimeAdd);
        reward(Page::Brush);
        const auto steps = watchDraw(game, Page::Brush, kFine, 6.0F);
        EXPECT_FALSE(drawing(Page::Brush));
        ASSERT_EQ(steps.times.size(), c.pauses.size());
        double expected = 0.0; // step i runs once the pauses before it have passed
        for (std::size_t i = 0; i < c.pauses.size(); ++i) {
            // The first step is expected at 0, because it runs inside the reward. With pauses 0.2,
            // 0.3 and 0.5 the steps come at 0, 0.2 and 0.5, and the grant at 1.0.
            EXPECT_NEAR(steps.times[i], expected, 0.02) << "step " << i;
            expected += c.pauses[i];
        }
        EXPECT_NEAR(steps.length, expected, 0.02) << "the grant follows the last pause";
        EXPECT_EQ(owned(Page::Brush).size(), 2U);
    }
}

// Reads the pacing the scene ends up with and then times a real draw by it: eleven pauses of 0.2 s
// make 2.2 s, and the slowed 0.26, 0.32, 0.44 and 0.68 add 1.7 s, so 3.9 s in all.
TEST(PlaneBrushColor, TheScenesTuningPacesTheDraw) {
    PanelGame game;
    game.open();
    auto& plane = PanelGame::plane();
    EXPECT_EQ(plane.RandomCount(), 15);
    EXPECT_EQ(plane.LastCount(), 5);
    EXPECT_FLOAT_EQ(plane.WaitTime(), 0.2F);
    EXPECT_FLOAT_EQ(plane.WaitTimeAdd(), 0.03F) << "the tuning component's, not the panel's 0.04";
    reward(Page::Brush);
    const auto steps = watchDraw(game, Page::Brush, 0.001F, 6.0F);
    EXPECT_EQ(steps.ids.size(), 15U);
    EXPECT_NEAR(steps.length, 3.9, 0.02);
}

// Runs a copy of the scene whose UIGameMain component has lost its brushColorPlane entry. Startup
// must log no exception, the line colour must still be set, and the brush button must leave the
// panel closed.
TEST(PlaneBrushColor, AHudWithoutThePanelTakesTheTuningAndStartsAsUsual) {
    gametest::GameSetup setup;
    setup.assets = gametest::sceneCopy("no_panel", [](nlohmann::ordered_json& scene) {
        for (auto& object : scene["objects"]) {
            for (auto& component : object["components"]) {
                if (component["type"] == "UIGameMain") {
                    component.erase("brushColorPlane");
                }
            }
        }
    });
    // Created before the game so that exceptions logged while the scene loads are counted too.
    platform::LogCapture log;
    gametest::Game game(setup);
    ASSERT_TRUE(game.loaded);
    EXPECT_EQ(log.count(platform::LogSeverity::Exception), 0);
    // PanelGame's lookups are static and search the current scene, so they also work with a plain
    // Game.
    EXPECT_EQ(paneltest::rgba(PanelGame::drawing().lineColor), paneltest::kRed);
    game.tap("UIGameMain/BtnBrush");
    EXPECT_FALSE(game.isShown(paneltest::kPanel));
}

// Looks at the panel from inside the store's write of the brush list, the only moment at which the
// grant's order shows. By then the prize is unlocked and owned, but it is still in the pool and
// the watch button is not armed yet; both change before the grant ends.
TEST(PlaneBrushColor, TheGrantShowsOwnsAndSavesThePrizeBeforeItLeavesThePool) {
    PanelGame game;
    game.open();
    game.tick();
    // The defaults are the opposite of what the test expects, so a snapshot that was never filled
    // in could not pass.
    struct AtSave {
        int prize = -1;
        bool shown = false;
        bool owned = false;
        bool stillInPool = false;
        bool armed = true;
    };
    std::vector<AtSave> saves;
    platform::Connection observer =
        platform::Trace::addObserver([&](const platform::Trace::Fields& line) {
            if (line.value("kind", "") != "prefs" || line.value("key", "") != "brushlist") {
                return;
            }
            const std::string stored = line.value("value", "");
            AtSave at;
            // The prize is the part after the last separator: "0|8" gives 8. Without a separator
            // rfind returns npos, and adding 1 wraps it to 0, so the whole text is read.
            at.prize = std::stoi(stored.substr(stored.rfind('|') + 1));
            at.shown = PanelGame::unlocked(Page::Brush, at.prize);
            at.owned = owned(Page::Brush).back() == at.prize;
            at.stillInPool =
                std::count(pool(Page::Brush).begin(), pool(Page::Brush).end(), at.prize);
            at.armed = PanelGame::plane().isClickBtnWatchVideoBrush;
            saves.push_back(at);
        });
    PanelGame::plane().RandomCount(0); // no steps: the highest locked id at once
    ASSERT_TRUE(game.watchVideo(Page::Brush));
    // The observer writes to the local saves, so it is detached before the results are read.
    observer.disconnect();

    ASSERT_EQ(saves.size(), 1U) << "one store of the owned brushes";
    EXPECT_EQ(saves[0].prize, 8);
    EXPECT_TRUE(saves[0].shown);
    EXPECT_TRUE(saves[0].owned);
    EXPECT_TRUE(saves[0].stillInPool);
    EXPECT_FALSE(saves[0].armed);
    EXPECT_EQ(pool(Page::Brush), (std::vector<int>{7, 6, 5, 4, 3, 2, 1}));
    EXPECT_TRUE(PanelGame::plane().isClickBtnWatchVideoBrush);
    EXPECT_EQ(platform::PlayerPrefs::getString("brushlist"), "0|8");
}

// Closing cuts the animation short, but the player has already watched the video. The prize is
// then the slot that was red at that moment, granted during the close and not repeated when the
// draw would have ended.
TEST(PlaneBrushColor, ClosingThePanelDuringADrawStillGrantsThePrize) {
    PanelGame game;
    game.open();
    game.tick();
    ASSERT_TRUE(game.watchVideo(Page::Brush));
    game.wait(1.0F);
    ASSERT_TRUE(drawing(Page::Brush));
    // Looks for the pool id whose slot is red now. The test does not use watchDraw, which would
    // have painted that slot white again. The id is copied before the close, because the grant
    // removes it from the pool.
    const int standingOn = pool(Page::Brush)[static_cast<std::size_t>(
        std::find_if(
            pool(Page::Brush).begin(), pool(Page::Brush).end(),
            [](int id) { return PanelGame::slotColor(Page::Brush, id) == paneltest::kRed; }) -
        pool(Page::Brush).begin())];

    game.tapAt(PanelGame::child("BtnClose"));
    EXPECT_FALSE(game.isShown(paneltest::kPanel));
    EXPECT_FALSE(drawing(Page::Brush));
    EXPECT_EQ(owned(Page::Brush), (std::vector<int>{0, standingOn})) << "the slot it stood on";
    EXPECT_EQ(platform::PlayerPrefs::getString("brushlist"), "0|" + std::to_string(standingOn));
    EXPECT_TRUE(PanelGame::plane().isClickBtnWatchVideoBrush);
    // Longer than the roughly 2.9 s left of the 3.9 s draw, so a step or grant still pending would
    // show up here.
    game.wait(5.0F);
    EXPECT_EQ(owned(Page::Brush).size(), 2U) << "and only once";

    game.open();
    EXPECT_TRUE(PanelGame::unlocked(Page::Brush, standingOn));
    EXPECT_EQ(PanelGame::slotColor(Page::Brush, standingOn), paneltest::kWhite);
    game.tick();
    EXPECT_TRUE(game.isShown(PanelGame::child("BtnWatchVedio").c_str()));
}

// With no panel on screen there is nothing to animate, so the grant happens inside the broadcast:
// no time passes between reward() and the checks. Of the nine colours two are then owned and seven
// remain.
TEST(PlaneBrushColor, ARewardForAClosedPanelIsGrantedAtOnce) {
    PanelGame game;
    game.open();
    game.tapAt(PanelGame::child("BtnWatchVedioColor")); // hidden: nothing is asked
    EXPECT_EQ(game.count("GameMainClickWatchVedioColor"), 0);
    game.tapAt(PanelGame::child("BtnClose"));
    reward(Page::Color);
    EXPECT_FALSE(drawing(Page::Color));
    EXPECT_EQ(owned(Page::Color).size(), 2U);
    EXPECT_EQ(pool(Page::Color).size(), 7U);
    EXPECT_TRUE(PanelGame::unlocked(Page::Color, owned(Page::Color).back()));
}

// An empty pool ends the reward early, with the two log lines below and no draw, grant or store.
TEST(PlaneBrushColor, ARewardWithNothingLeftToWinOnlyLogs) {
    PanelGame game;
    owned(Page::Brush) = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    game.open();
    game.tick();
    platform::LogCapture log;
    reward(Page::Brush);
    game.wait(0.5F);
    EXPECT_TRUE(log.contains("看视频，获得一个新的笔"));
    EXPECT_TRUE(log.contains("PlaneBrushColor 没有可以随机到的笔了"));
    EXPECT_FALSE(log.contains("开始随机"));
    EXPECT_FALSE(log.contains("最终的"));
    EXPECT_EQ(log.count(platform::LogSeverity::Exception), 0);
    EXPECT_EQ(owned(Page::Brush).size(), 9U);
    // The full list above was set in memory only, so the key could exist only if the reward had
    // saved something.
    EXPECT_FALSE(platform::PlayerPrefs::hasKey("brushlist")) << "nothing was stored";
    EXPECT_FALSE(game.isShown(PanelGame::child("BtnWatchVedio").c_str()));
}

// The second reward waits its turn. The first draw runs from 0 to 3.9 s and the second from there
// to about 7.8 s, so the checks at 1, 5 and 10 s fall inside the first, inside the second and
// after both.
TEST(PlaneBrushColor, ASecondRewardDuringADrawGetsADrawOfItsOwnAfterIt) {
    PanelGame game;
    game.open();
    reward(Page::Brush);
    game.wait(1.0F);
    reward(Page::Brush);
    EXPECT_EQ(owned(Page::Brush).size(), 1U) << "the running draw keeps its pool";
    game.wait(4.0F);
    EXPECT_EQ(owned(Page::Brush).size(), 2U);
    EXPECT_TRUE(drawing(Page::Brush));
    game.wait(5.0F);
    EXPECT_FALSE(drawing(Page::Brush));
    ASSERT_EQ(owned(Page::Brush).size(), 3U);
    // The second draw must use the pool as the first grant left it; drawing from the old pool
    // could hand out the same brush twice.
    EXPECT_NE(owned(Page::Brush)[1], owned(Page::Brush)[2]);
    EXPECT_EQ(pool(Page::Brush).size(), 6U);
}

// Each page has a draw of its own. Both finish within 4.5 s, which is enough for one 3.9 s draw
// but not for two in a row.
TEST(PlaneBrushColor, BrushAndColourDrawsRunSideBySide) {
    PanelGame game;
    game.open();
    reward(Page::Brush);
    reward(Page::Color);
    EXPECT_TRUE(drawing(Page::Brush));
    EXPECT_TRUE(drawing(Page::Color));
    game.wait(4.5F);
    EXPECT_FALSE(drawing(Page::Brush));
    EXPECT_FALSE(drawing(Page::Color));
    EXPECT_EQ(owned(Page::Brush).size(), 2U);
    EXPECT_EQ(owned(Page::Color).size(), 2U);
}

// The inner block destroys the game one second into the draw. The store is read afterwards, so the
// prize has to be saved while the scene is being torn down.
TEST(PlaneBrushColor, AQuitDuringADrawKeepsThePrize) {
    {
        PanelGame game;
        game.open();
        reward(Page::Color);
        game.wait(1.0F);
        ASSERT_TRUE(drawing(Page::Color));
    } // the scene goes down with the draw running
    // The store kept the colour the draw stood on.
    const std::string stored = platform::PlayerPrefs::getString("colorlist");
    // The slot the draw stood on is random, so any single id from the new player's pool is
    // accepted after the 0.
    EXPECT_THAT(stored, ::testing::MatchesRegex("0\\|[1-8]"));
}

// Follows a reward as a debt: owedbrush becomes 1 and is committed before the video closes, stays
// 1 through the draw, and returns to 0 in the same commit as the prize. A game that stops in
// between thus still has either the debt or the prize in its store.
TEST(PlaneBrushColor, AWatchedRewardIsOwedInTheStoreFromItsArrivalUntilTheGrantsCommit) {
    // With autoClose off the video stays on its reward screen until tapClose(), which separates
    // the reward's arrival from the reply that starts the draw.
    PanelGame game({}, false);
    game.open();
    game.tick();
    // The store's writes and commits and the reward's reply, in order.
    std::vector<std::string> events;
    platform::Connection observer =
        platform::Trace::addObserver([&](const platform::Trace::Fields& line) {
            const std::string kind = line.value("kind", "");
            if (kind == "prefs" && line.value("op", "") == "commit") {
                events.emplace_back("commit");
            } else if (kind == "prefs" && line.value("op", "") == "set") {
                const std::string key = line.value("key", "");
                if (key == "owedbrush" || key == "brushlist") {
                    // The value is added as JSON text, so a number reads owedbrush=1 while the
                    // brush list appears in quotes. That is why the list is later matched by its
                    // beginning.
                    events.push_back(key + "=" + line["value"].dump());
                }
            } else if (kind == "msg" && line.value("id", 0) == 50005) {
                events.emplace_back("reply");
            }
        });
    game.tapAt(PanelGame::child("BtnWatchVedio"));
    // Ticks until the debt appears in the store, for at most 300 frames, so a reward that never
    // arrives fails the test instead of hanging it.
    for (int frame = 0; frame < 300 && platform::PlayerPrefs::getInt("owedbrush", 0) == 0;
         ++frame) {
        game.tick();
    }
    ASSERT_EQ(platform::PlayerPrefs::getInt("owedbrush", -1), 1) << "the reward never came";
    game.wait(0.5F); // the "Reward earned" screen
    EXPECT_FALSE(drawing(Page::Brush));
    game.ads.network->tapClose();
    game.tick(2);
    ASSERT_TRUE(drawing(Page::Brush));
    EXPECT_EQ(platform::PlayerPrefs::getInt("owedbrush", -1), 1) << "owed during the draw";
    game.wait(5.0F);
    observer.disconnect();
    ASSERT_FALSE(drawing(Page::Brush));

    const auto at = [&](const std::string& what) {
        // Gives the position of the first such event, or events.size() when there is none. The
        // check on `owed` below therefore comes before its position is used as a starting point.
        return std::find(events.begin(), events.end(), what) - events.begin();
    };
    const auto owed = at("owedbrush=1");
    ASSERT_LT(owed, static_cast<long>(events.size())) << "the reward was never stored";
    EXPECT_LT(at("commit"), at("reply")) << "committed before the video closed";
    EXPECT_LT(owed, at("commit"));
    // Both searches start at the debt's own write, so a zero or a brush list written earlier
    // cannot be taken for the payment or the prize.
    const auto paid = std::find(events.begin() + owed, events.end(), "owedbrush=0");
    ASSERT_NE(paid, events.end()) << "the grant did not pay the debt";
    const auto prize = std::find_if(events.begin() + owed, events.end(),
                                    [](const auto& e) { return e.rfind("brushlist=", 0) == 0; });
    ASSERT_NE(prize, events.end());
    // The prize and the zeroed debt may be written in either order, hence min and max. What counts
    // is that no commit falls between them, since stopping there would keep one without the other.
    EXPECT_EQ(std::count(std::min(paid, prize), std::max(paid, prize), "commit"), 0)
        << "the prize and the paid debt went to different commits";
    EXPECT_EQ(owned(Page::Brush).size(), 2U);
    EXPECT_EQ(DataManager::Instance()->OwedDraws(inkpass::PrizeKind::Brush), 0);
}
