// Every tap on the hint or a watch button gets an answer, in the real game scene: a video, or
// the no-ad notice, whatever the ad network does; and the button answers again afterwards.
#include "gameplay/game_fixture.h"
#include "platform/sdk/local_ad_overlay.h"
#include "ui/btn_img_btn_light.h"
#include "ui/panel_fixture.h"

using gametest::Game;
using paneltest::PanelGame;
using platform::AdFailure;

namespace {

constexpr const char* kNotice = "UIGameMain/NoADLoad";
constexpr const char* kNoticeOk = "UIGameMain/NoADLoad/Panel/BtnOK";
constexpr const char* kFullScreen = "LocalAdOverlay/AdFullScreen";
constexpr const char* kClose = "LocalAdOverlay/AdFullScreen/AdClose";

enum class Button { Hint, Brush, Color };

// One way for a rewarded video to end without its reward.
struct Mode {
    const char* name;
    AdFailure failure;
    bool closeEarly; // the video plays and the player closes it before its reward
};

// In the last row the network delivers the video normally, hence AdFailure::None; the missing
// reward is the player's doing.
const Mode kModes[] = {
    {"no_fill", AdFailure::NoFill, false},       {"load_error", AdFailure::LoadError, false},
    {"play_error", AdFailure::PlayError, false}, {"never_answers", AdFailure::NeverAnswers, false},
    {"closed_early", AdFailure::None, true},
};

// The name of the message counted as proof that a tap on this button asked for a video.
const char* requestOf(Button button) {
    switch (button) {
    case Button::Hint:
        return "GameMainClickLightTipBtn";
    case Button::Brush:
        return "GameMainClickWatchVedioBrush";
    case Button::Color:
        return "GameMainClickWatchVedioColor";
    }
    return "";
}

gametest::GameSetup setupFor(const Mode& mode) {
    gametest::GameSetup setup;
    // Level index 2 and a player who is no longer new, so no newbie tip is shown over the buttons
    // being tapped.
    setup.savedInts = {{"currentlevel", 2}, {"newplayer", 0}};
    setup.adNetwork.rewardedVideo = mode.failure;
    // The tests' waits are measured against these 5 s: closing after 1 s is early, after 5.2 s it
    // is past the end.
    setup.adNetwork.rewardedVideoSeconds = 5.0;
    return setup;
}

/// Ticks until `path` is shown, at most `seconds`; whether it was.
bool waitShown(Game& game, const char* path, float seconds) {
    // The path is checked before each tick, so something already visible costs no frame, and once
    // more on return, so an appearance on the last frame still counts.
    for (float waited = 0; waited < seconds && !game.isShown(path); waited += gametest::kFrame) {
        game.tick();
    }
    return game.isShown(path);
}

// Each child of the answers object is expected to hold its hint as child 0. Visibility is read
// through the whole hierarchy, so a hint under a hidden parent counts as not shown.
bool hintsShown(Game& game) {
    platform::Transform* answers = game.scenePicture().GoAnswers().get();
    if (answers == nullptr) {
        return false;
    }
    for (int i = 0; i < answers->childCount(); ++i) {
        if (answers->getChild(i).getChild(0).gameObject().activeInHierarchy()) {
            return true;
        }
    }
    return false;
}

} // namespace

// Runs five endings against three buttons, fifteen games in all, each built afresh so that no ad
// or message count carries over.
TEST(AdAnswers, EveryTapOnAnyVideoButtonIsAnsweredAndTheButtonAnswersTheNextOneToo) {
    for (const Mode& mode : kModes) {
        for (Button button : {Button::Hint, Button::Brush, Button::Color}) {
            SCOPED_TRACE(std::string(mode.name) + " / " + requestOf(button));
            Game game(setupFor(mode));
            platform::LocalAdOverlay::create(game.ads.network);
            game.wait(1.0F);
            EXPECT_FALSE(game.isShown(kNotice)) << "no notice before the first tap";
            std::string watch = "UIGameMain/BtnLight";
            // The hint button is on the game screen from the start, but the two watch buttons are
            // inside the brush panel, and the colour one also needs its tab opened first.
            if (button != Button::Hint) {
                game.tap("UIGameMain/BtnBrush");
                if (button == Button::Color) {
                    game.tap(PanelGame::child("BtnColor").c_str());
                }
                game.wait(0.1F); // the watch buttons show 0.01 s after the panel's start
                watch = PanelGame::child(button == Button::Brush ? "BtnWatchVedio"
                                                                 : "BtnWatchVedioColor");
            }
            // Copies, not references: they hold the owned brushes and colours as they were before
            // the taps, to be compared with the live data at the end.
            const std::vector<int> brushes =
                inkpass::DataManager::Instance()->playerData.arrBrushID;
            const std::vector<int> colours =
                inkpass::DataManager::Instance()->playerData.arrColorID;

            // The second round shows that the first failure did not leave the button blocked.
            // Message counts add up over the game, so they are compared with the tap number and
            // not with 1.
            for (int tap = 1; tap <= 2; ++tap) {
                SCOPED_TRACE("tap " + std::to_string(tap));
                ASSERT_TRUE(game.isShown(watch.c_str()));
                game.tap(watch.c_str());
                EXPECT_EQ(game.count(requestOf(button)), tap) << "the tap asked";
                if (mode.closeEarly) {
                    // The video has to be on screen before it can be closed; one second of its
                    // five is then played, so no reward is due.
                    ASSERT_TRUE(waitShown(game, kFullScreen, 2.0F));
                    game.wait(1.0F);
                    game.tap(kClose);
                    game.wait(0.5F);
                    EXPECT_FALSE(game.isShown(kNotice)) << "the player closed it: no notice";
                    game.wait(1.0F); // the next video loads
                } else {
                    // The limit of 10 s also has to cover the network that never answers, where
                    // the notice can come only after the game gives up waiting.
                    ASSERT_TRUE(waitShown(game, kNotice, 10.0F)) << "answered with the notice";
                    EXPECT_FALSE(game.isShown(kFullScreen));
                    game.tap(kNoticeOk);
                    EXPECT_FALSE(game.isShown(kNotice));
                }
                // Expected for each ending, whether the ad failed or the player closed it.
                EXPECT_EQ(game.count("GameMainWatchVideoNoReward"), tap);
            }
            // Counts cannot be negative, so a sum of zero means that none of the three reward
            // messages was sent.
            EXPECT_EQ(game.count("GameMainClickLightTipBtnReturn") +
                          game.count("GameMainClickWatchVedioBrushReturn") +
                          game.count("GameMainClickWatchVedioColorReturn"),
                      0);
            EXPECT_FALSE(hintsShown(game)) << "no hint without its reward";
            if (button == Button::Hint) {
                EXPECT_TRUE(game.component<inkpass::BtnImgBtnLight>("BtnLight").isClick)
                    << "the hint is not used up";
            } else {
                // Both panel buttons are checked whichever was tapped, since a request from one
                // must not leave the other blocked.
                EXPECT_TRUE(PanelGame::plane().isClickBtnWatchVideoBrush);
                EXPECT_TRUE(PanelGame::plane().isClickBtnWatchVideoColor);
                EXPECT_FALSE(PanelGame::plane().IsDrawingBrush() ||
                             PanelGame::plane().IsDrawingColor());
            }
            EXPECT_EQ(inkpass::DataManager::Instance()->playerData.arrBrushID, brushes);
            EXPECT_EQ(inkpass::DataManager::Instance()->playerData.arrColorID, colours);
        }
    }
}

// The counterpart of the test above: with the reward earned, the hints appear and the button is
// spent.
TEST(AdAnswers, AHintWatchedToItsRewardIsUsedUpForTheLevel) {
    Game game(setupFor({"none", AdFailure::None, false}));
    platform::LocalAdOverlay::create(game.ads.network);
    game.wait(1.0F);
    game.tap("UIGameMain/BtnLight");
    ASSERT_TRUE(waitShown(game, kFullScreen, 2.0F));
    // Slightly longer than the 5 s video, so closing it now comes after the reward.
    game.wait(5.2F);
    game.tap(kClose);
    game.wait(0.5F);
    EXPECT_EQ(game.count("GameMainClickLightTipBtnReturn"), 1);
    EXPECT_TRUE(hintsShown(game));
    EXPECT_FALSE(game.component<inkpass::BtnImgBtnLight>("BtnLight").isClick);
    // Gives the next video time to load, so the ignored second tap cannot be put down to an ad
    // that was not ready.
    game.wait(1.0F);
    game.tap("UIGameMain/BtnLight");
    game.wait(1.0F);
    EXPECT_EQ(game.count("GameMainClickLightTipBtn"), 1) << "once a level";
}
