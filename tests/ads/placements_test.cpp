// The three ad placements: what they ask the SDK, the console lines of their listeners, and
// what each listener passes on to ADManager.
#include "ads_fixture.h"
#include "framework/msg_center.h"
#include "platform/core/debug_log.h"

#include <functional>
#include <sstream>

using adstest::Ads;
using inkpass::ADManager;
using inkpass::BannerTopOn;
using inkpass::InterstitialTopOn;
using inkpass::VideoTopOn;
using Names = std::vector<std::string>;

namespace {

/// The console lines (those the placements write) while `action` runs.
Names consoleLines(const std::function<void()>& action) {
    ::testing::internal::CaptureStderr();
    // Runs with stderr captured. GoogleTest allows one stderr capture at a time, so an action must
    // not call consoleLines itself.
    action();
    std::istringstream text(::testing::internal::GetCapturedStderr());
    Names lines;
    for (std::string line; std::getline(text, line);) {
        // rfind with position 0 is a prefix test: a line with "Developer" further in is dropped,
        // as is other output on stderr.
        if (line.rfind("Developer", 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The network id 35 and the source "src-9" come back in the expected tracking lines, such as
// "tracking.ad_show 35 src-9 true", so changing them here means changing the table below.
platform::AdCallbackInfo info() {
    platform::AdCallbackInfo i;
    i.networkId = 35;
    i.adSourceId = "src-9";
    i.placementId = "p";
    i.format = "interstitial";
    return i;
}

// Made by the same toJsonText() as the infos passed to the listeners, so the table checks that the
// text is appended whole, not how the JSON itself is written.
const std::string kJson = info().toJsonText();

// A case that leaves `reports` empty still makes a claim: neither analytics nor tracking may
// receive anything from that call.
struct ListenerCase {
    const char* name;
    std::function<void()> call;
    std::string console;
    std::vector<std::string> reports = {}; // analytics and tracking it leads to
};

} // namespace

TEST_F(Ads, EachListenerWritesItsConsoleLineAndPassesOnWhatMatters) {
    ADManager& manager = launchStarted();
    // The listeners exist from the first loads; call them as the SDK's hand-over would.
    auto banner = manager.adListeners().banner;
    // Shared pointers copied from the manager, so the lambdas below call the very listeners that
    // the first loads created.
    auto interstitial = manager.adListeners().interstitial;
    auto video = manager.adListeners().video;
    ASSERT_TRUE(banner && interstitial && video);
    EXPECT_EQ(banner->admg.get(), &manager);
    const platform::AdError error{"4001", "no fill"};
    const std::string p = "p";
    // The lambdas capture this test's locals by reference and must run before it returns. The
    // video's load and play failures are kept out of the table because their messages are checked
    // separately below.
    const ListenerCase cases[] = {
        {"banner loaded", [&] { banner->onLoaded(p); }, "Developer callback onAdLoad :p"},
        {"banner load failed", [&] { banner->onLoadFailed(p, error); },
         "Developer callback onAdLoadFail : : p--code:4001--msg:no fill"},
        {"banner impression", [&] { banner->onImpression(p, info()); },
         "Developer callback onAdImpress :p->" + kJson},
        {"banner clicked", [&] { banner->onClicked(p, info()); },
         "Developer callback onAdClick :p->" + kJson},
        {"banner refreshed", [&] { banner->onAutoRefreshed(p, info()); },
         "Developer callback onAdAutoRefresh :p->" + kJson},
        {"banner refresh failed", [&] { banner->onAutoRefreshFailed(p, error); },
         "Developer callback onAdAutoRefreshFail : p--code:4001--msg:no fill"},
        {"banner closed", [&] { banner->onClosed(p); }, "Developer callback onAdClose :p"},
        {"banner close tapped", [&] { banner->onCloseButtonTapped(p, info()); },
         "Developer callback onAdCloseButtonTapped :p->" + kJson},
        {"interstitial loaded", [&] { interstitial->onLoaded(p); },
         "Developer callback onInterstitialAdLoad :p"},
        {"interstitial load failed", [&] { interstitial->onLoadFailed(p, error); },
         "Developer callback onInterstitialAdLoadFail :p--code:4001--msg:no fill"},
        {"interstitial shown",
         [&] { interstitial->onShown(p, info()); },
         "Developer callback onInterstitialAdShow :p->" + kJson,
         {R"(AD {"total":"interstitial"})", "tracking.ad_show 35 src-9 true"}},
        {"interstitial clicked",
         [&] { interstitial->onClicked(p, info()); },
         "Developer callback onInterstitialAdClick :p->" + kJson,
         {"tracking.ad_click 35 src-9"}},
        {"interstitial video started", [&] { interstitial->onVideoStarted(p, info()); },
         "Developer callback onInterstitialAdStartPlayingVideo :p->" + kJson},
        {"interstitial video ended", [&] { interstitial->onVideoEnded(p, info()); },
         "Developer callback onInterstitialAdEndPlayingVideo :p->" + kJson},
        {"interstitial video failed", [&] { interstitial->onVideoFailed(p, error); },
         "Developer callback onInterstitialAdFailedToPlayVideo :p--code:4001--msg:no fill"},
        {"video loaded", [&] { video->onLoaded(p); }, "Developer onRewardedVideoAdLoaded------"},
        {"video play started",
         [&] { video->onPlayStarted(p, info()); },
         "Developer onRewardedVideoAdPlayStart------->" + kJson,
         {"tracking.ad_show 35 src-9 true"}},
        {"video play ended", [&] { video->onPlayEnded(p, info()); },
         "Developer onRewardedVideoAdPlayEnd------->" + kJson},
        {"video clicked",
         [&] { video->onClicked(p, info()); },
         "Developer onRewardVideoAdPlayClicked------->" + kJson,
         {R"(AD {"click":"p"})", "tracking.ad_click 35 src-9"}},
        {"video reward granted", [&] { video->onRewarded(p, info()); },
         "Developer onReward------->" + kJson},
        {"video closed without the reward", [&] { video->onClosed(p, false, info()); },
         "Developer onRewardedVideoAdPlayClosed------isReward:False->" + kJson},
    };
    // Starting up has already filled the journal and the messages; without emptying both, the
    // first case would be blamed for that traffic.
    take();
    takeMessages();
    for (const ListenerCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(consoleLines(c.call), Names{c.console});
        // take() also clears the journal, so a report cannot leak into the next case.
        EXPECT_EQ(take(), c.reports);
    }
    // Messages were left to pile up over the whole table, so this one check covers all its calls,
    // including the video closed without a reward while this test had set no request.
    EXPECT_TRUE(takeMessages().empty());

    // The failures and loads that ADManager answers, with their lines.
    EXPECT_EQ(consoleLines([&] { video->onLoadFailed(p, error); }),
              Names{"Developer onRewardedVideoAdLoadFail------:code4001--message:no fill"});
    // Messages are not taken between the load failure above and this play failure. The single name
    // expected next therefore proves that the first sent none and the second sent ADVideoPlayFail.
    EXPECT_EQ(consoleLines([&] { video->onPlayFailed(p, error); }),
              Names{"Developer onRewardedVideoAdPlayFail------code:4001---message:no fill"});
    EXPECT_EQ(takeMessages(), Names{"ADVideoPlayFail"}) << "a load nobody waits for fails silently";
    // Sets the pending request by hand, so no video has to be shown. The rewarded close then
    // answers with the request's name plus "Return".
    manager.currentMessageEventType = inkpass::MessageEventType::GameMainClickLightTipBtn;
    EXPECT_EQ(consoleLines([&] { video->onClosed(p, true, info()); }),
              Names{"Developer onRewardedVideoAdPlayClosed------isReward:True->" + kJson});
    EXPECT_EQ(takeMessages(), Names{"GameMainClickLightTipBtnReturn"});
    // No interstitial was asked for in this test, yet its close still broadcasts the answer to a
    // level pass.
    EXPECT_EQ(consoleLines([&] { interstitial->onClosed(p, info()); }),
              Names{"Developer callback onInterstitialAdClose :p->" + kJson});
    EXPECT_EQ(takeMessages(), Names{"GamePassLevelSetCountReturn"});
    // A failed show asks (quietly) whether the ad is still there.
    takeAdCalls();
    EXPECT_EQ(consoleLines([&] { interstitial->onShowFailed(p); }),
              Names{"Developer callback onInterstitialAdFailedToShow :p"});
    EXPECT_EQ(countAdCalls("is_ready interstitial"), 1);
}

TEST_F(Ads, AListenerOutlivingItsManagerDropsTheCallWithAWarning) {
    ADManager& manager = launchStarted();
    // This copy keeps the listener alive once its manager is gone; `manager` itself must not be
    // used after the destroy below.
    auto video = manager.adListeners().video;
    platform::destroy(&manager.gameObject());
    // Two frames of 0.02 s, so that the destruction has taken effect before the late callback
    // arrives.
    run(0.04);
    platform::LogCapture log;
    takeMessages();
    // With a live manager this callback broadcasts ADVideoPlayFail, as the test above shows, so an
    // empty message list means the call was really dropped.
    video->onPlayFailed("p", {"3001", "x"});
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_TRUE(log.contains("arrived after its ADManager was destroyed"));
}

TEST_F(Ads, IsReadyIsOneSdkQueryAndDumpsTheStatusOnlyWithTheDebugSwitch) {
    ADManager& manager = launchStarted();
    // isDebugView alone must not make IsReady talk. With it on, the empty logQueue below shows
    // that the other switch, IsDebug, is what holds the lines back.
    data->isDebugView = true;
    takeAdCalls();
    const Names quiet = consoleLines([&] {
        EXPECT_TRUE(manager.interstitialTopOn->IsReady());
        EXPECT_TRUE(manager.videoTopOn->IsReady());
    });
    EXPECT_TRUE(quiet.empty());
    EXPECT_EQ(takeAdCalls(), (Names{"is_ready interstitial", "is_ready rewarded_video"}));
    EXPECT_TRUE(data->logQueue->empty());

    data->IsDebug(true);
    Names console = consoleLines([&] {
        EXPECT_TRUE(manager.interstitialTopOn->IsReady());
        EXPECT_TRUE(manager.interstitialTopOn->IsReady());
        EXPECT_TRUE(manager.videoTopOn->IsReady());
    });
    EXPECT_EQ(takeAdCalls(),
              (Names{"is_ready interstitial", "status interstitial", "is_ready interstitial",
                     "status interstitial", "is_ready rewarded_video", "status rewarded_video"}));
    // Stops the test here if a line is missing, since the indexes below need all six: 0 and 1 are
    // the first interstitial query, 2 and 3 the second, 4 and 5 the video's.
    ASSERT_EQ(console.size(), 6U);
    EXPECT_EQ(console[0], "Developer isReady interstitial....True");
    EXPECT_EQ(console[1].rfind("Developer checkAdStatus interstitial....{\"loading\":false", 0), 0U)
        << console[1];
    EXPECT_EQ(console[2], console[0]);
    EXPECT_EQ(console[4], "Developer isReady video....True");
    EXPECT_EQ(console[5].rfind("Developer checkAdStatus video....{", 0), 0U) << console[5];
    EXPECT_EQ(manager.interstitialTopOn->adStatus, console[3].substr(console[3].find('{')));
    // Only the interstitial's answer goes to the on-screen log too.
    EXPECT_EQ(*data->logQueue, (std::deque<std::string>{"Developer isReady interstitial....True",
                                                        "Developer isReady interstitial....True"}));

    // Takes the loaded video away behind the component's back: the next query must answer false
    // and overwrite the stored isReady, which was true.
    ads->network->cleanRewardedVideo(testsupport::kVideoId);
    EXPECT_FALSE(manager.videoTopOn->IsReady());
    EXPECT_FALSE(manager.videoTopOn->isReady);
}

TEST_F(Ads, LoadingAFormatAgainKeepsItsOneListenerAndPassesTheSettings) {
    ADManager& manager = launchStarted();
    // This flag is enough for the load lines to reach logQueue; the IsReady lines also needed
    // IsDebug(true).
    data->isDebugView = true;
    takeAdCalls();
    manager.interstitialTopOn->LoadInterstitialAD();
    manager.videoTopOn->loadVideo();
    manager.bannerTopOn->LoadBannerAD();
    EXPECT_EQ(takeAdCalls(), (Names{"load interstitial", "load rewarded_video", "load banner"}));
    EXPECT_EQ(*data->logQueue,
              (std::deque<std::string>{"load Interstitial ad", "load Video ad", "load Banner ad"}));
    ASSERT_TRUE(manager.adListeners().banner);
    EXPECT_EQ(manager.adListeners().banner->admg.get(), &manager);

    // Every banner that loads is shown at the bottom.
    run(0.6);
    // The loads were taken from the record before the 30 frames ran, so the one show counted here
    // answers the banner load made by this test.
    EXPECT_EQ(countAdCalls("show banner"), 1);
    ASSERT_FALSE(adLines.empty());

    // Clears adLines along with the calls, so that index 0 below is the video's show and index 1
    // the interstitial's.
    takeAdCalls();
    manager.videoTopOn->showVideo();
    manager.interstitialTopOn->showInterstitialAd();
    ASSERT_EQ(adLines.size(), 2U);
    EXPECT_EQ(adLines[0]["args"][0],
              (platform::Trace::Fields{{"Scenario", testsupport::kVideoScenario}}));
    EXPECT_EQ(adLines[1]["args"][0],
              (platform::Trace::Fields{{"Scenario", testsupport::kInterstitialScenario}}));
}

TEST_F(Ads, ASecondADManagerTakesTheListenersOverAndGetsItsRewards) {
    platform::LocalAdNetworkSettings settings;
    // The video closes by itself after 1.0 s, so the 1.5 s run after the broadcast is long enough
    // for the rewarded close to arrive.
    settings.autoClose = true;
    settings.rewardedVideoSeconds = 1.0;
    ADManager& first = launchStarted(settings);
    const auto firstVideo = first.adListeners().video;
    platform::destroy(&first.gameObject());
    run(0.04);
    // A count of 1 means this local copy is the last owner.
    EXPECT_EQ(firstVideo.use_count(), 1) << "released with its ADManager: the SDK holds it no more";

    // Capturing starts before the second manager exists. Had the SDK called the first one's
    // listener again, its warning would be in this log and the last check would fail.
    platform::LogCapture log;
    platform::GameObject& object = platform::GameObject::create("ADManager");
    auto& second = object.addComponent<ADManager>();
    second.bannerTopOn = &object.addComponent<BannerTopOn>();
    second.interstitialTopOn = &object.addComponent<inkpass::InterstitialTopOn>();
    second.videoTopOn = &object.addComponent<VideoTopOn>();
    run(1.0);
    ASSERT_TRUE(second.adListeners().video);
    EXPECT_EQ(second.adListeners().video->admg.get(), &second);
    takeMessages();
    inkpass::MsgCenter<>::Broadcast(inkpass::MessageEventType::GameMainClickWatchVedioBrush);
    run(1.5);
    EXPECT_EQ(takeMessages(),
              (Names{"GameMainClickWatchVedioBrush", "GameMainClickWatchVedioBrushReturn"}));
    EXPECT_FALSE(log.contains("arrived after its ADManager was destroyed"));
}

TEST_F(Ads, ABannerLoadedBeforeItsComponentStartedAsksForWidthZero) {
    // Not launchStarted: the frame run here starts the components made so far, while the one added
    // below has had no frame yet.
    launch();
    platform::GameObject& other = platform::GameObject::create("LateBanner");
    auto& banner = other.addComponent<BannerTopOn>();
    takeAdCalls();
    banner.LoadBannerAD(); // before its first frame: no screen width yet
    ASSERT_FALSE(adLines.empty());
    EXPECT_EQ(adCalls.back(), "load banner");
    const platform::Trace::Fields expected = {
        {"banner_size", {{"width", 0}, {"height", 150}, {"pixels", true}}},
        {"adaptive_width", 0},
        {"adaptive_orientation", 1}};
    // adCalls and adLines grow together, so both back() entries describe the same load. The height
    // is 150 even while the width is still 0.
    EXPECT_EQ(adLines.back()["args"][0], expected);
}

TEST(VideoExtras, EveryNetworkGetsItsSettingsTextInOrder) {
    const auto extras = VideoTopOn::addsetting();
    Names keys;
    // Collects the keys as they are iterated, so order is checked as well as presence: "6" comes
    // before "5", and a container sorted by key would put "10" ahead of "2".
    for (auto it = extras.begin(); it != extras.end(); ++it) {
        keys.push_back(it.key());
    }
    EXPECT_EQ(keys, (Names{"2", "6", "5", "4", "3", "7", "9", "10", "11", "12", "13", "14", "15"}));
    EXPECT_EQ(extras["2"], "{}");
    // Each value is JSON held as a string, not a nested object, so spacing and key order inside it
    // count in the comparison.
    EXPECT_EQ(extras["13"],
              R"({"orientation":1,"isSoundEnable":true,"isBackButtonImmediatelyEnable":false})");
    EXPECT_EQ(extras["14"], R"({"enableConfirmationDialog":false,"enableResultsDialog":false})");
    EXPECT_EQ(
        extras["15"],
        R"({"requirePermission":true,"orientation":1,"supportDeepLink":true,"rewardName":"金币","rewardCount":1})");
}
