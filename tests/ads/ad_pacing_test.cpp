// The ads in the real game scene, headless: passes pace the interstitials, the hint button's
// video reveals the answers, and a failing or silent network never stops the game. The local ad
// network runs on the game's clock and its overlay takes the player's taps.
#include "framework/msg_center.h"
#include "gameplay/game_fixture.h"
#include "platform/sdk/local_ad_overlay.h"
#include "platform/ui/text.h"

#include <algorithm>

using gametest::Game;
using gametest::GameSetup;
using inkpass::MessageEventType;
using platform::AdFailure;

namespace {

constexpr const char* kClose = "LocalAdOverlay/AdFullScreen/AdClose";
constexpr const char* kFullScreen = "LocalAdOverlay/AdFullScreen";

/// The game scene with the overlay over it, and the ad SDK's calls as "op format" in order.
class AdGame {
public:
    // The network settings travel inside the game's setup because the game member is built first
    // and its ad network needs them from the start. The observer is attached only after that, so
    // calls traced while the game is being built are not in adCalls.
    explicit AdGame(platform::LocalAdNetworkSettings network = {}, int level = 0)
        : game(setupWith(network, level)) {
        platform::LocalAdOverlay::create(game.ads.network);
        // The callback holds this and appends to adCalls, which is why the class cannot be copied
        // and why the destructor disconnects it.
        m_observer = platform::Trace::addObserver([this](const platform::Trace::Fields& line) {
            if (line.value("kind", "") == "ad") {
                adCalls.push_back(line.value("op", "") + " " + line.value("format", ""));
            }
        });
        game.wait(1.0F); // the SDK started and the three formats loaded
    }
    // Members are destroyed in reverse order, so adCalls goes before game. Disconnecting here,
    // ahead of both, keeps an ad line traced during the game's teardown from being written to a
    // vector that no longer exists.
    ~AdGame() { m_observer.disconnect(); }
    AdGame(const AdGame&) = delete;
    AdGame& operator=(const AdGame&) = delete;

    /// Passes the level and, after the pass has settled, taps the next-level button.
    void passAndLeadOn() {
        // One call takes 1.5 s of game time, well short of the 15 s idle spell, so repeated calls
        // count as passes in a row.
        game.passLevel();
        game.wait(1.0F);
        game.tap("UIGameMain/BtnNext");
        game.wait(0.5F);
    }
    // Matches the whole "op format" string, so "load interstitial" does not also count "loaded
    // interstitial".
    [[nodiscard]] int calls(const std::string& call) const {
        return static_cast<int>(std::count(adCalls.begin(), adCalls.end(), call));
    }
    [[nodiscard]] bool celebrating() const { return game.isShown("UIGameMain/ParticlePassLevel"); }
    // True only when there is at least one answer and the first child of each is active along with
    // all its parents. Without the empty check, a level whose answers are not built yet would pass
    // the loop and count as revealed.
    [[nodiscard]] bool hintsShown() const {
        platform::Transform* answers = game.scenePicture().GoAnswers().get();
        if (answers == nullptr || answers->childCount() == 0) {
            return false;
        }
        for (int i = 0; i < answers->childCount(); ++i) {
            if (!answers->getChild(i).getChild(0).gameObject().activeInHierarchy()) {
                return false;
            }
        }
        return true;
    }

    Game game;
    std::vector<std::string> adCalls;

private:
    // Static because it runs in the initializer list, before the members exist. Level 0 leaves the
    // saved values at the setup's defaults; level 2 saves currentlevel 2 and newplayer 0, so the
    // game opens there as a returning player.
    static GameSetup setupWith(platform::LocalAdNetworkSettings network, int level) {
        GameSetup setup;
        setup.adNetwork = network;
        if (level > 0) {
            setup.savedInts = {{"currentlevel", level}, {"newplayer", 0}};
        }
        return setup;
    }
    platform::Connection m_observer;
};

// AdFailure::None keeps that format working, so a test can break one format and leave the other
// alone.
platform::LocalAdNetworkSettings failing(AdFailure interstitial, AdFailure video) {
    platform::LocalAdNetworkSettings settings;
    settings.interstitial = interstitial;
    settings.rewardedVideo = video;
    return settings;
}

} // namespace

// Passes 1 and 2 celebrate at once; pass 3 sends the request instead and holds back both the
// particles and the sound until the ad closes. The sound count shows it: 2 while the ad is up, 3
// after the close.
TEST(AdPacing, TheThirdPassInARowShowsAnInterstitialAndItsCloseStartsTheCelebration) {
    AdGame ads;
    Game& game = ads.game;
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        game.passLevel();
        EXPECT_TRUE(ads.celebrating());
        EXPECT_EQ(game.played("Sounds/right"), pass);
        game.wait(1.0F);
        game.tap("UIGameMain/BtnNext");
        game.wait(0.5F);
    }
    EXPECT_EQ(game.count("GamePassLevelSetCount"), 0);

    game.passLevel();
    // Checked with no wait in between: the request goes out during the pass itself, while the
    // overlay needs a moment to appear.
    EXPECT_EQ(game.count("GamePassLevelSetCount"), 1);
    game.wait(0.1F);
    EXPECT_TRUE(game.isShown(kFullScreen)) << "the interstitial covers the game";
    EXPECT_FALSE(ads.celebrating());
    EXPECT_EQ(game.played("Sounds/right"), 2);
    EXPECT_EQ(inkpass::DataManager::Instance()->playerData.lineLevelCount, 0);

    // It takes every tap: the next-level button below it gets none.
    game.wait(1.0F);
    // The tap lands on the ad and is traced as a click, and the button's count stays at the 2 taps
    // from the earlier passes.
    game.tap("UIGameMain/BtnNext");
    game.wait(0.1F);
    EXPECT_EQ(game.count("GameMainClickNextLevelBtn"), 2);
    EXPECT_EQ(ads.calls("clicked interstitial"), 1);

    // Taken just before the close, so the difference of one below belongs to the close and not to
    // the start-up load.
    const auto loadsBefore = ads.calls("load interstitial");
    game.tap(kClose);
    game.wait(0.1F);
    EXPECT_FALSE(game.isShown(kFullScreen));
    EXPECT_EQ(game.count("GamePassLevelSetCountReturn"), 1);
    EXPECT_TRUE(ads.celebrating());
    EXPECT_EQ(game.played("Sounds/right"), 3);
    EXPECT_EQ(ads.calls("load interstitial"), loadsBefore + 1) << "the next one loads at once";
    // Searches only from the reply onwards: the held-back celebration must not announce the
    // finished line a second time, which would count the same pass twice.
    const auto returned =
        std::find(game.messages.begin(), game.messages.end(), "GamePassLevelSetCountReturn");
    EXPECT_EQ(std::count(returned, game.messages.end(), "GameMainDrawLIneComplete"), 0);

    game.wait(5.0F);
    EXPECT_EQ(game.count("GamePassLevelSetCountReturn"), 1) << "once";
    game.tap("UIGameMain/BtnNext");
    EXPECT_EQ(game.count("GameMainClickNextLevelBtn"), 3) << "and the game leads on";
}

// Both routes to an ad meet here, and the count tells which one was taken. A third pass in a row
// would leave 0, as in the test above; here the idle spell clears the 2 and the new pass makes it
// 1.
TEST(AdPacing, AfterTwoPassesAnIdleSpellMakesTheNextPassShowOneAndTheCountStandsAtOne) {
    AdGame ads;
    Game& game = ads.game;
    ads.passAndLeadOn();
    ads.passAndLeadOn();
    auto data = inkpass::DataManager::Instance();
    ASSERT_EQ(data->playerData.lineLevelCount, 2);
    game.wait(15.1F);
    game.passLevel();
    EXPECT_EQ(game.count("GamePassLevelSetCount"), 1);
    EXPECT_EQ(data->playerData.lineLevelCount, 1) << "the idle spell restarted the count";
    // The pass has used the idle flag up, so the following pass does not get an ad on its account.
    EXPECT_FALSE(data->isShowInstertitialBySleepWait);
    game.wait(0.1F);
    EXPECT_TRUE(game.isShown(kFullScreen));
    game.tap(kClose);
    game.wait(0.1F);
    EXPECT_TRUE(ads.celebrating());
}

// No passes come before this one, so the idle time alone has to bring the ad.
TEST(AdPacing, AFirstPassAfterFifteenIdleSecondsShowsAnInterstitial) {
    AdGame ads;
    ads.game.wait(15.1F);
    ads.game.passLevel();
    EXPECT_EQ(ads.game.count("GamePassLevelSetCount"), 1);
    ads.game.wait(0.1F);
    EXPECT_TRUE(ads.game.isShown(kFullScreen));
}

TEST(AdPacing, AHintWithNoVideoLoadedLoadsOneShowsItAndItsRewardRevealsTheAnswers) {
    AdGame ads(platform::LocalAdNetworkSettings{}, 2);
    Game& game = ads.game;
    // Drops the video loaded at start-up, so the hint has to ask for one; clearing adCalls then
    // makes the counts below start at the tap.
    game.ads.network->cleanRewardedVideo(testsupport::kVideoId);
    ads.adCalls.clear();
    game.tap("UIGameMain/BtnLight");
    EXPECT_EQ(game.count("GameMainClickLightTipBtn"), 1);
    EXPECT_EQ(ads.calls("load rewarded_video"), 1);
    EXPECT_FALSE(game.isShown(kFullScreen));
    // A load takes half a second, so 0.6 s is enough for the video to arrive and open by itself,
    // without a second tap.
    game.wait(0.6F);
    ASSERT_TRUE(game.isShown(kFullScreen)) << "shown as soon as it loaded";
    auto* countdown = &game.component<platform::Text>("AdCountdown");
    EXPECT_EQ(countdown->text().rfind("Reward in ", 0), 0U) << countdown->text();

    game.wait(5.0F);
    EXPECT_EQ(countdown->text(), "Reward earned - close the video");
    // The reward is already earned, but the answers stay hidden until the close delivers it.
    EXPECT_FALSE(ads.hintsShown());
    game.tap(kClose);
    game.wait(0.1F);
    EXPECT_EQ(game.count("GameMainClickLightTipBtnReturn"), 1);
    EXPECT_TRUE(ads.hintsShown());
    EXPECT_EQ(ads.calls("load rewarded_video"), 2) << "the next video is asked for";
    EXPECT_FALSE(game.isShown("UIGameMain/NoADLoad"));
}

// Closing at 2 s is inside the countdown. Exactly one message may follow, the no-reward one, which
// rules out both a reply to the hint and the failure notice.
TEST(AdPacing, AVideoClosedBeforeItsRewardGivesNothingAndLoadsTheNextOne) {
    AdGame ads(platform::LocalAdNetworkSettings{}, 2);
    Game& game = ads.game;
    game.tap("UIGameMain/BtnLight");
    game.wait(2.0F);
    ASSERT_TRUE(game.isShown(kFullScreen));
    ads.adCalls.clear();
    const auto messages = game.messages.size();
    game.tap(kClose);
    game.wait(1.0F);
    EXPECT_FALSE(game.isShown(kFullScreen));
    EXPECT_EQ(game.messages.size(), messages + 1);
    EXPECT_EQ(game.messages.back(), "GameMainWatchVideoNoReward");
    EXPECT_EQ(ads.calls("load rewarded_video"), 1);
    EXPECT_FALSE(ads.hintsShown());
    EXPECT_FALSE(game.isShown("UIGameMain/NoADLoad"));
}

// Both requests wait on the same load and the later one replaces the earlier. The 6 s cover the
// load and the whole countdown, so the close carries a reward, and only the brush gets it.
TEST(AdPacing, AHintThenABrushRequestBeforeTheVideoLoadedServeTheBrush) {
    AdGame ads(platform::LocalAdNetworkSettings{}, 2);
    Game& game = ads.game;
    game.ads.network->cleanRewardedVideo(testsupport::kVideoId);
    game.tap("UIGameMain/BtnLight");
    inkpass::MsgCenter<>::Broadcast(MessageEventType::GameMainClickWatchVedioBrush);
    game.wait(6.0F);
    game.tap(kClose);
    game.wait(0.1F);
    EXPECT_EQ(game.count("GameMainClickWatchVedioBrushReturn"), 1);
    EXPECT_EQ(game.count("GameMainClickLightTipBtnReturn"), 0);
    EXPECT_FALSE(ads.hintsShown());
}

// The start-up load fails during the constructor's wait. The single ADVideoPlayFail below
// therefore belongs to the tap.
TEST(AdPacing, AVideoThatCannotLoadShowsTheNoAdNotice) {
    AdGame ads(failing(AdFailure::None, AdFailure::LoadError), 2);
    Game& game = ads.game;
    EXPECT_FALSE(game.isShown("UIGameMain/NoADLoad")) << "the start-up load failed unasked";
    game.tap("UIGameMain/BtnLight");
    game.wait(0.6F);
    EXPECT_EQ(game.count("ADVideoPlayFail"), 1);
    EXPECT_TRUE(game.isShown("UIGameMain/NoADLoad"));
    EXPECT_FALSE(game.isShown(kFullScreen));
}

// The name becomes the test's suffix, and googletest accepts only letters, digits and underscores
// there.
struct SilentCase {
    const char* name;
    platform::LocalAdNetworkSettings network;
};

class SilentNetwork : public ::testing::TestWithParam<SilentCase> {};

TEST_P(SilentNetwork, TheGameStaysPlayableThroughTheNextLevelButton) {
    AdGame ads(GetParam().network);
    Game& game = ads.game;
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ads.passAndLeadOn();
        EXPECT_FALSE(game.isShown(kFullScreen)) << "nothing covers the game";
    }
    // Four passes ask once: the third sends the request and starts the count again, so the fourth
    // is only the first of a new row. The request is never answered, yet all four next-level taps
    // get through.
    EXPECT_EQ(game.count("GamePassLevelSetCount"), 1);
    EXPECT_EQ(game.count("GamePassLevelSetCountReturn"), 0);
    EXPECT_EQ(game.count("GameMainClickNextLevelBtn"), 4);
    // A failed start gives the banner's strip back: the column grows and level 1's line is
    // written again with the new boxes.
    std::vector<int> sets = game.levelSets;
    // Removes only neighbouring repeats: 1, 1, 2, 3, 4, 5 becomes 1 to 5, while a later jump back
    // to an earlier level would remain and fail the comparison.
    sets.erase(std::unique(sets.begin(), sets.end()), sets.end());
    EXPECT_EQ(sets, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(game.count("GameMainDrawLineFail"), 0);
}

INSTANTIATE_TEST_SUITE_P(AdPacing, SilentNetwork,
                         ::testing::Values(SilentCase{"interstitial_never_answers",
                                                      failing(AdFailure::NeverAnswers,
                                                              AdFailure::None)},
                                           SilentCase{"network_never_starts",
                                                      [] {
                                                          // The helper above sets only the two formats'
                                                          // failures, so a lambda called on the spot builds
                                                          // the settings whose start fails.
                                                          platform::LocalAdNetworkSettings s;
                                                          s.failStart = true;
                                                          return s;
                                                      }()}),
                         [](const auto& param) { return std::string(param.param.name); });
