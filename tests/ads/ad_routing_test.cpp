// ADManager over the local ad network on a hand-driven clock: requests become shows or loads,
// and every ad result becomes the right message, report and next load.
#include "ads_fixture.h"
#include "framework/msg_center.h"

#include <cmath>

using adstest::Ads;
using adstest::Journal;
using inkpass::ADManager;
using inkpass::MessageEventType;
using inkpass::MsgCenter;
using platform::AdFailure;
using platform::LocalAdNetworkSettings;
using Names = std::vector<std::string>;

namespace {

// kNone, the enum's count value, is what currentMessageEventType holds while no video request is
// pending.
const auto kTips = MessageEventType::GameMainClickLightTipBtn;
const auto kBrush = MessageEventType::GameMainClickWatchVedioBrush;
const auto kColor = MessageEventType::GameMainClickWatchVedioColor;
const auto kNone = MessageEventType::MessageTypeCount;

/// Ads close themselves: an interstitial after 1 s, a video when its 2 s countdown ends.
LocalAdNetworkSettings selfClosing() {
    LocalAdNetworkSettings settings;
    settings.autoClose = true;
    settings.interstitialAutoCloseSeconds = 1.0;
    settings.rewardedVideoSeconds = 2.0;
    return settings;
}

// Built on the self-closing settings, so the format that still works finishes without a tap.
LocalAdNetworkSettings failing(AdFailure interstitial, AdFailure video) {
    LocalAdNetworkSettings settings = selfClosing();
    settings.interstitial = interstitial;
    settings.rewardedVideo = video;
    return settings;
}

// Handlers run inside the broadcast, so a test can check the manager's state on the next line
// without running the clock.
void send(MessageEventType request) {
    MsgCenter<>::Broadcast(request);
}

bool contains(const Journal& journal, const std::string& entry) {
    return std::find(journal.begin(), journal.end(), entry) != journal.end();
}

} // namespace

// The 0.8 s are the 0.2 s start, the 0.5 s load and a small margin. All three loads are asked for
// before the first one arrives, and the banner shows itself once loaded.
TEST_F(Ads, ASuccessfulStartLoadsAllThreeFormatsAndShowsTheBannerAtTheBottom) {
    // Set before the launch, because the banner takes its width from the screen.
    platform::Screen::setSize(720, 1280);
    launch(true);
    // Discards what the launch itself traced, so the list below begins with the SDK's answer. That
    // entry ends in a space because a start has no format.
    takeAdCalls();
    run(0.2 + 0.5 + 0.1);
    EXPECT_EQ(takeAdCalls(), (Names{
                                 "start_succeeded ",
                                 "load banner",
                                 "load interstitial",
                                 "load rewarded_video",
                                 "loaded banner",
                                 "loaded interstitial",
                                 "loaded rewarded_video",
                                 "show banner",
                                 "impression banner",
                             }));
    const auto banner = ads->network->visibleBanner();
    ASSERT_TRUE(banner.has_value());
    EXPECT_EQ(banner->position, platform::BannerPosition::Bottom);
    EXPECT_EQ(banner->width, 720) << "as wide as the screen";
    EXPECT_EQ(banner->height, 150);

    // Compared character for character, including the double and trailing spaces, so a change to a
    // log text must be repeated here.
    const std::deque<std::string> expected = {
        "TopOn SDK  init begin ",
        "TopOn SDK  init completed ",
        "Developer Develop callback 【TopOn SDK】 initSuccess",
        std::string("Developer init banner....placementId:") + testsupport::kBannerId,
        "load Banner ad",
        std::string("Developer init interstitial....placementId:") + testsupport::kInterstitialId,
        "load Interstitial ad",
        std::string("Developer init video....placementId:") + testsupport::kVideoId,
        "load Video ad",
        "initTopOnADs : Banner,Interstitial,Video ",
        "loaded Banner Success ",
        "Interstitial Ad Loaded End ",
        "Rewarded Video Ad LoadedEnd ",
    };
    // A copy, so that dropping the first four lines leaves the game's own queue as it was.
    std::deque<std::string> queued = *data->logQueue;
    queued.erase(queued.begin(), queued.begin() + 4); // the two analytics services' lines
    EXPECT_EQ(queued, expected);
    EXPECT_TRUE(messages.empty()) << "a video that loads with nobody waiting is kept";
}

// After a failed start nothing is loaded on the manager's own account, but a request still tries a
// load. Its failure gives the player the notice and then ends the request, so the button does not
// wait for good.
TEST_F(Ads, AFailedStartLoadsNothingAndLaterRequestsGetTheSdksAnswer) {
    LocalAdNetworkSettings settings;
    settings.failStart = true;
    // Created before the launch so that it also catches exceptions logged during start-up.
    platform::LogCapture log;
    launch(true, settings);
    run(1.0);
    EXPECT_EQ(countAdCalls("start_failed "), 1);
    EXPECT_EQ(countAdCalls("load banner") + countAdCalls("load interstitial") +
                  countAdCalls("load rewarded_video"),
              0);
    EXPECT_EQ(data->logQueue->back(), "Developer callback 【TopOn SDK】 initFail:");
    EXPECT_EQ(log.count(platform::LogSeverity::Exception), 0);

    takeMessages();
    send(kTips);
    run(1.0);
    EXPECT_EQ(countAdCalls("load rewarded_video"), 1);
    EXPECT_EQ(takeMessages(),
              (Names{"GameMainClickLightTipBtn", "ADVideoPlayFail", "GameMainWatchVideoNoReward"}));
    EXPECT_EQ(noRewardFor, std::vector<int>{50000});
}

// What one kind of video request must produce: its own message and the reply, the key its AD
// reports use, and the tracking event sent first.
struct RouteCase {
    MessageEventType request;
    const char* requestName;
    const char* replyName;
    const char* key;
    const char* trackingEvent;
};

// Each kind of request gets a fresh launch and must produce its own reply, once. The request is
// cleared at the close, so the next video can load without being taken for an answer to it.
TEST_F(Ads, ARewardedCloseAnswersTheRequestItServedOnceAndLoadsTheNextVideo) {
    const RouteCase cases[] = {
        {kTips, "GameMainClickLightTipBtn", "GameMainClickLightTipBtnReturn", "tips", "event_3"},
        {kBrush, "GameMainClickWatchVedioBrush", "GameMainClickWatchVedioBrushReturn", "pen",
         "event_4"},
        {kColor, "GameMainClickWatchVedioColor", "GameMainClickWatchVedioColorReturn", "color",
         "event_5"},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.key);
        ADManager& manager = launchStarted(selfClosing());
        // Fixes the level number that the hint's report carries: CurrentLevel(6) is reported as
        // "0007". Only the hint adds a level report; the brush and the colour must not.
        data->CurrentLevel(6);
        take();
        takeMessages();
        takeAdCalls();

        send(c.request);
        EXPECT_EQ(manager.currentMessageEventType, c.request);
        run(2.0 + 0.1);
        // The journal also holds the request that the test sent, so two entries mean exactly one
        // reply.
        EXPECT_EQ(takeMessages(), (Names{c.requestName, c.replyName}));
        EXPECT_EQ(manager.currentMessageEventType, kNone);
        const Journal reports = take();
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.front(), std::string("tracking.event ") + c.trackingEvent);
        const std::string key = c.key;
        // Start and finish are each reported under the request's own key and under the total.
        EXPECT_TRUE(contains(reports, "AD {\"" + key + "\":\"play\",\"total\":\"play\"}"));
        EXPECT_TRUE(contains(reports, "AD {\"" + key + "\":\"over\",\"total\":\"over\"}"));
        EXPECT_EQ(contains(reports, R"(level {"0007":"tips"})"), key == "tips");
        const Names calls = takeAdCalls();
        const auto closed = std::find(calls.begin(), calls.end(), "closed rewarded_video");
        ASSERT_NE(closed, calls.end());
        EXPECT_EQ(std::find(closed, calls.end(), "load rewarded_video") - closed, 1)
            << "the next video is asked for right after the close";

        // Long enough for the 0.5 s load. The video arrives with no request pending, so it is kept
        // ready and nothing is sent.
        run(0.6);
        EXPECT_TRUE(manager.videoTopOn->IsReady());
        EXPECT_TRUE(takeMessages().empty());
    }
}

// With no video ready, the request sets isRePlayVideo and starts a load; the arriving load clears
// the flag and shows the video. The flag is what separates a load that someone waits for from a
// preload.
TEST_F(Ads, AHintWithNoVideoLoadedLoadsOneAndShowsItAsSoonAsItArrives) {
    ADManager& manager = launchStarted(selfClosing());
    ads->network->cleanRewardedVideo(testsupport::kVideoId);
    takeAdCalls();
    takeMessages();

    send(kTips);
    EXPECT_TRUE(manager.isRePlayVideo);
    // Taking the calls here also removes the request's own load from the record, so the single
    // load counted at the end is the one after the close.
    EXPECT_EQ(takeAdCalls(), (Names{"is_ready rewarded_video", "load rewarded_video"}));
    run(0.5);
    EXPECT_FALSE(manager.isRePlayVideo);
    EXPECT_EQ(countAdCalls("show rewarded_video"), 1) << "shown in the frame it loaded";
    run(2.1);
    EXPECT_EQ(takeMessages(),
              (Names{"GameMainClickLightTipBtn", "GameMainClickLightTipBtnReturn"}));
    EXPECT_EQ(countAdCalls("load rewarded_video"), 1);
}

// The hint asks at 0 s and the brush at 0.2 s, while the hint's load is still on its way and due
// at 0.5 s. The brush takes over that load, and the hint is ended at once with a no-reward message
// instead of being dropped silently.
TEST_F(Ads, ALaterRequestTakesOverTheVideoStillLoadingForAnEarlierOne) {
    ADManager& manager = launchStarted(selfClosing());
    ads->network->cleanRewardedVideo(testsupport::kVideoId);
    take();
    takeMessages();
    send(kTips);
    run(0.2);
    send(kBrush);
    EXPECT_EQ(manager.currentMessageEventType, kBrush);
    run(0.5 + 2.1);
    EXPECT_EQ(takeMessages(),
              (Names{"GameMainClickLightTipBtn", "GameMainClickWatchVedioBrush",
                     "GameMainWatchVideoNoReward", "GameMainClickWatchVedioBrushReturn"}));
    EXPECT_EQ(noRewardFor, std::vector<int>{50000}) << "the hint's button is live again";
    EXPECT_EQ(countAdCalls("show rewarded_video"), 1);
    // The video served the brush, so nothing may be reported under the hint's key.
    for (const std::string& report : take()) {
        EXPECT_EQ(report.find("tips"), std::string::npos) << report;
    }
}

// A preload failure stays between the manager and the network, while a failure that a player is
// waiting on brings the notice. A tap also loads at once and does not sit out the current retry
// wait.
TEST_F(Ads, AFailedPreloadIsSilentAndRetriedAtDoublingWaitsAndARequestGetsTheNoticeEachTime) {
    ADManager& manager = launch(false, failing(AdFailure::None, AdFailure::LoadError));
    run(0.2 + 0.5 + 0.1);
    EXPECT_TRUE(takeMessages().empty()) << "the start-up load failed, and nobody had asked";
    takeAdCalls();
    // The first load failed at about 0.7 s. The retries fall 1 s after that failure and 2 s after
    // the next, each taking 0.5 s to fail, and the sum ends before the following 4 s wait is over.
    run(1.0 + 0.5 + 2.0 + 0.5 + 0.1);
    EXPECT_EQ(countAdCalls("load rewarded_video"), 2) << "after 1 s, then 2 s";
    EXPECT_TRUE(takeMessages().empty());

    for (int tap = 1; tap <= 2; ++tap) {
        SCOPED_TRACE(tap);
        send(kColor);
        run(1.0);
        EXPECT_EQ(takeMessages(), (Names{"GameMainClickWatchVedioColor", "ADVideoPlayFail",
                                         "GameMainWatchVideoNoReward"}));
        // The list grows with both taps, so only the newest entry is compared.
        EXPECT_EQ(noRewardFor.back(), 50006);
        EXPECT_FALSE(manager.isRePlayVideo) << "a video that loads later is not shown unasked";
        EXPECT_EQ(manager.currentMessageEventType, kNone);
    }
    takeAdCalls();
    run(60.0);
    // A fixed 1 s wait with 0.5 s loads would make about 40 loads in this minute; at most 4 shows
    // that neither the taps nor the time set the waits back to the start.
    EXPECT_LE(countAdCalls("load rewarded_video"), 4) << "the waits keep growing";
    EXPECT_TRUE(messages.empty());
}

// Here the load works and the show fails, so the failure is known almost at once. The request is
// cleared before the replacement arrives, so that video is kept and not played.
TEST_F(Ads, AVideoThatCannotPlaySendsTheFailureReportsItEndsTheRequestAndLoadsAgain) {
    ADManager& manager = launchStarted(failing(AdFailure::None, AdFailure::PlayError));
    take();
    takeMessages();
    takeAdCalls();
    send(kBrush);
    run(0.1);
    EXPECT_EQ(takeMessages(), (Names{"GameMainClickWatchVedioBrush", "ADVideoPlayFail",
                                     "GameMainWatchVideoNoReward"}));
    EXPECT_EQ(noRewardFor, std::vector<int>{50004});
    // The full list: the failure is reported under the request's key only, with no entry for the
    // total.
    EXPECT_EQ(take(), (Journal{"tracking.event event_4", R"(AD {"pen":"fail"})"}));
    EXPECT_EQ(manager.currentMessageEventType, kNone);
    EXPECT_EQ(countAdCalls("load rewarded_video"), 1) << "the failed show used the video up";
}

// Uses the settings without the automatic close, because the test has to close the video itself at
// 2 s of a 5 s countdown.
TEST_F(Ads, AVideoClosedBeforeItsRewardEndsTheRequestWithoutNoticeAndLoadsTheNext) {
    LocalAdNetworkSettings settings;
    settings.rewardedVideoSeconds = 5.0;
    ADManager& manager = launchStarted(settings);
    send(kTips);
    run(2.0);
    ASSERT_TRUE(ads->network->fullScreenAd().has_value());
    take();
    takeMessages();
    takeAdCalls();
    ads->network->tapClose();
    run(1.0);
    EXPECT_EQ(takeAdCalls(),
              (Names{"closed rewarded_video", "load rewarded_video", "loaded rewarded_video"}));
    // The player chose to close, so the request ends with no ADVideoPlayFail and, as checked
    // below, no report.
    EXPECT_EQ(takeMessages(), Names{"GameMainWatchVideoNoReward"});
    EXPECT_EQ(noRewardFor, std::vector<int>{50000});
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(manager.currentMessageEventType, kNone);
}

// The 8 s limit must hold whichever step hangs, so one case stalls in the show and the other in
// the load. Giving up frees the request, and an answer that comes later must not revive it.
TEST_F(Ads, ANetworkThatNeverAnswersIsGivenUpAfterEightSecondsAndItsLateAnswersAreDropped) {
    struct Case {
        const char* name;
        LocalAdNetworkSettings network;
        bool cleanFirst; // no video loaded: the request waits on a load
    };
    LocalAdNetworkSettings slowLoads = selfClosing();
    slowLoads.loadLatencySeconds = 20.0;
    const Case cases[] = {
        {"show never answers", failing(AdFailure::None, AdFailure::NeverAnswers), false},
        {"load answers after 20 s", slowLoads, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalAdNetworkSettings network = c.network;
        ADManager& manager = launch(false, network);
        run(network.startLatencySeconds + 0.1);
        // Without this wait the 20 s load is still under way when the hint is sent, so the request
        // finds no video. The other case waits and asserts that one is ready, so that the request
        // goes straight to the show.
        if (!c.cleanFirst) {
            run(network.loadLatencySeconds + 0.1);
            ASSERT_TRUE(ads->network->isRewardedVideoReady(testsupport::kVideoId));
        }
        takeMessages();
        // Emptied by hand so that the comparison below sees only this case's entry.
        noRewardFor.clear();
        platform::LogCapture log;
        send(kTips);
        // 7.9 s and then 0.2 s put the checks on either side of the limit: nothing at 7.9 s, both
        // messages by 8.1 s.
        run(7.9);
        EXPECT_EQ(takeMessages(), Names{"GameMainClickLightTipBtn"}) << "still waiting";
        run(0.2);
        EXPECT_EQ(takeMessages(), (Names{"ADVideoPlayFail", "GameMainWatchVideoNoReward"}));
        EXPECT_EQ(noRewardFor, std::vector<int>{50000});
        EXPECT_EQ(manager.currentMessageEventType, kNone);
        EXPECT_EQ(log.count(platform::LogSeverity::Warning), 1);

        // Whatever the SDK says about the given-up request now serves nobody.
        const auto video = manager.adListeners().video;
        ASSERT_TRUE(video);
        if (c.cleanFirst) {
            run(20.0); // the load arrives: kept for the next tap, not shown
            EXPECT_FALSE(ads->network->fullScreenAd().has_value());
            EXPECT_TRUE(manager.videoTopOn->IsReady());
        } else {
            // This network never calls back by itself, so the test plays the SDK's part. The close
            // even claims a reward, and still no reply may go out.
            video->onPlayStarted(testsupport::kVideoId, {});
            video->onClosed(testsupport::kVideoId, true, {});
        }
        run(0.1);
        EXPECT_TRUE(takeMessages().empty()) << "no reward, no second notice";
        // One warning comes from giving up. The late load adds one, making 2; the late start and
        // the late close add one each, making 3.
        EXPECT_EQ(log.count(platform::LogSeverity::Warning), c.cleanFirst ? 2 : 3);
    }
}

// Showing the video directly leaves no request on record. The close then has nobody to answer, but
// it must still load the next video or the following hint would find none.
TEST_F(Ads, ARewardedCloseWithNoRequestSendsNoReplyButStillLoadsTheNextVideo) {
    ADManager& manager = launchStarted(selfClosing());
    take();
    takeMessages();
    takeAdCalls();
    manager.videoTopOn->showVideo();
    run(2.1);
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(countAdCalls("load rewarded_video"), 1);
    const Journal reports = take();
    ASSERT_EQ(reports.size(), 1U) << "only the impression, no AD event";
    EXPECT_EQ(reports[0].rfind("tracking.ad_show 35 ", 0), 0U) << reports[0];
}

// The pass is answered by the close and not by the show, because the game holds its celebration
// until that reply. At 0.5 s the ad is up and unanswered; it closes itself at 1 s.
TEST_F(Ads, AnInterstitialAtAPassIsAnsweredOnceWhenItClosesAndTheNextOneLoadsAtOnce) {
    ADManager& manager = launchStarted(selfClosing());
    take();
    takeMessages();
    takeAdCalls();
    send(MessageEventType::GamePassLevelSetCount);
    run(0.5);
    ASSERT_TRUE(ads->network->fullScreenAd().has_value());
    EXPECT_EQ(takeMessages(), Names{"GamePassLevelSetCount"}) << "nothing until it closes";
    const Journal shown = take();
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_EQ(shown[0], R"(AD {"total":"interstitial"})");
    EXPECT_EQ(shown[1].rfind("tracking.ad_show 35 local-interstitial-", 0), 0U) << shown[1];

    run(1.0);
    EXPECT_EQ(takeMessages(), Names{"GamePassLevelSetCountReturn"});
    const Names calls = takeAdCalls();
    const auto closed = std::find(calls.begin(), calls.end(), "closed interstitial");
    ASSERT_NE(closed, calls.end());
    EXPECT_EQ(*(closed + 1), "load interstitial");
    EXPECT_FALSE(manager.isRePlayInterstitialAD);
    run(3.0);
    EXPECT_TRUE(takeMessages().empty()) << "answered exactly once";
}

// The first ad closes at 1 s and its replacement is due at about 1.5 s, so the second request at
// 1.1 s finds none ready. isRePlayInterstitialAD keeps it until that load arrives.
TEST_F(Ads, AnInterstitialAskedForWhileNoneIsReadyIsShownWhenTheNextLoadArrives) {
    ADManager& manager = launchStarted(selfClosing());
    send(MessageEventType::GamePassLevelSetCount);
    run(1.1); // shown and closed; the next one is loading
    takeMessages();
    takeAdCalls();
    send(MessageEventType::GamePassLevelSetCount);
    EXPECT_TRUE(manager.isRePlayInterstitialAD);
    run(0.5);
    EXPECT_FALSE(manager.isRePlayInterstitialAD);
    EXPECT_EQ(countAdCalls("shown interstitial"), 1);
    run(1.0);
    EXPECT_EQ(takeMessages(), (Names{"GamePassLevelSetCount", "GamePassLevelSetCountReturn"}));
}

namespace {

/// The waits between each failure of `failedOp` and the load that followed it, in seconds of
/// the SDK's clock.
std::vector<long> retryWaits(const Names& calls, const std::vector<double>& times,
                             const std::string& failedOp) {
    std::vector<long> waits;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i] != failedOp) {
            continue;
        }
        for (std::size_t j = i + 1; j < calls.size(); ++j) {
            if (calls[j] == "load interstitial") {
                waits.push_back(std::lround(times[j] - times[i]));
                break;
            }
        }
    }
    return waits;
}

} // namespace

// Unlike a video request, a pass is not given up: it stays waiting through all the failures and
// sends no reply. The wait doubles up to 60 s, so after 32 comes 60 and not 64.
TEST_F(Ads, FailedInterstitialLoadsAreRetriedAtDoublingWaitsAndTheRequestStaysWaiting) {
    ADManager& manager = launch(false, failing(AdFailure::LoadError, AdFailure::None));
    run(0.2 + 0.02); // started; the first load is under way and will fail
    send(MessageEventType::GamePassLevelSetCount);
    EXPECT_TRUE(manager.isRePlayInterstitialAD);
    // The six waits up to 32 s take 63 s plus the loads, which leaves time for about five waits of
    // 60 s and so for the ten or more asserted below.
    run(400.0);
    const std::vector<long> waits = retryWaits(adCalls, adTimes, "load_failed interstitial");
    ASSERT_GE(waits.size(), 10U);
    const std::vector<long> expected = {1, 2, 4, 8, 16, 32, 60, 60};
    EXPECT_EQ(std::vector<long>(waits.begin(), waits.begin() + 8), expected);
    EXPECT_TRUE(manager.isRePlayInterstitialAD);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "GamePassLevelSetCountReturn"), 0);
    EXPECT_EQ(data->logQueue->size(), 0U) << "the on-screen queue is off";
}

// The request's own retries fail at first because the SDK has not started. After waits of 1, 2 and
// 4 s the next retry would come at 15 s or later, so the load made by the start at 10 s gets there
// first and must serve the waiting pass.
TEST_F(Ads, TheRequestWaitingOnFailedLoadsIsServedByTheFirstLoadThatSucceeds) {
    // The network starts late: until then every load fails.
    LocalAdNetworkSettings settings = selfClosing();
    settings.startLatencySeconds = 10.0;
    ADManager& manager = launch(false, settings);
    send(MessageEventType::GamePassLevelSetCount);
    run(10.0 + 0.5 + 0.1);
    const std::vector<long> waits = retryWaits(adCalls, adTimes, "load_failed interstitial");
    ASSERT_GE(waits.size(), 3U);
    EXPECT_EQ(std::vector<long>(waits.begin(), waits.begin() + 3), (std::vector<long>{1, 2, 4}));
    EXPECT_EQ(countAdCalls("shown interstitial"), 1) << "the start-up load served it";
    EXPECT_FALSE(manager.isRePlayInterstitialAD);
    run(1.0);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "GamePassLevelSetCountReturn"), 1);
}

// Loads succeed here and shows fail, and a successful load must not reset the wait, or the retries
// would come every second and a half. Waits of 1, 2, 4 and 8 s with four loads take 17 s; the next
// wait of 16 s would end at 33 s, past the 30 s run.
TEST_F(Ads, AnInterstitialThatFailsToShowIsLoadedAgainAtDoublingWaits) {
    ADManager& manager = launchStarted(failing(AdFailure::PlayError, AdFailure::None));
    send(MessageEventType::GamePassLevelSetCount);
    run(30.0);
    EXPECT_EQ(retryWaits(adCalls, adTimes, "show_failed interstitial"),
              (std::vector<long>{1, 2, 4, 8}));
    EXPECT_GE(countAdCalls("show interstitial"), 4) << "each load that arrives is shown";
    EXPECT_TRUE(manager.isRePlayInterstitialAD);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "GamePassLevelSetCountReturn"), 0);
}

// A show with no answer is given up after 8 s and then counts as a failure. Trying again without a
// wait would give about sixteen shows in this time, so the upper bound of 8 proves that the waits
// grow.
TEST_F(Ads, AnInterstitialShowThatNeverAnswersIsTriedAgainAtPacedWaitsAndNothingShows) {
    ADManager& manager = launchStarted(failing(AdFailure::NeverAnswers, AdFailure::None));
    send(MessageEventType::GamePassLevelSetCount);
    run(7.9);
    EXPECT_EQ(countAdCalls("show interstitial"), 1);
    run(120.0);
    const int shows = countAdCalls("show interstitial");
    EXPECT_GE(shows, 3) << "given up after 8 s each time and tried again";
    EXPECT_LE(shows, 8) << "at growing waits";
    EXPECT_FALSE(ads->network->fullScreenAd().has_value());
    EXPECT_TRUE(manager.isRePlayInterstitialAD) << "the pass still waits";
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "GamePassLevelSetCountReturn"), 0);
}

// The video came from a request, so the manager knows that it is up and holds the interstitial
// back without asking the network. The video's close has to release it, since no load is on its
// way to do so.
TEST_F(Ads, AnInterstitialDueWhileARewardedVideoPlaysWaitsForItToCloseThenShowsOnce) {
    LocalAdNetworkSettings settings = selfClosing();
    settings.rewardedVideoSeconds = 5.0;
    ADManager& manager = launchStarted(settings);
    send(kTips);
    run(1.0);
    ASSERT_TRUE(ads->network->fullScreenAd().has_value());
    takeAdCalls();
    takeMessages();
    send(MessageEventType::GamePassLevelSetCount);
    run(3.0);
    // "show" is the manager asking and "shown" is the network's answer, so a zero here means that
    // not even a refused attempt was made.
    EXPECT_EQ(countAdCalls("show interstitial"), 0) << "not asked while the video is up";
    EXPECT_TRUE(manager.isRePlayInterstitialAD);
    run(1.2); // the video ends with its reward and closes itself
    EXPECT_EQ(countAdCalls("show interstitial"), 1);
    EXPECT_EQ(countAdCalls("shown interstitial"), 1);
    run(1.0 + 0.1);
    // The hint's reply comes first, because the interstitial opens only after the video has
    // closed.
    EXPECT_EQ(takeMessages(), (Names{"GamePassLevelSetCount", "GameMainClickLightTipBtnReturn",
                                     "GamePassLevelSetCountReturn"}));
    run(10.0);
    EXPECT_EQ(countAdCalls("show interstitial"), 1) << "once";
}

// Without a request the manager does show the interstitial, and the network refuses it while the
// video is up. Those refusals go through the growing waits like other failed shows.
TEST_F(Ads, AnInterstitialRefusedBehindAVideoNobodyAskedForIsTriedAHandfulOfTimesThenShows) {
    LocalAdNetworkSettings settings = selfClosing();
    settings.rewardedVideoSeconds = 5.0;
    ADManager& manager = launchStarted(settings);
    manager.videoTopOn->showVideo(); // not through a request: ADManager cannot tell it is up
    run(0.1);
    ASSERT_TRUE(ads->network->fullScreenAd().has_value());
    takeAdCalls();
    send(MessageEventType::GamePassLevelSetCount);
    run(5.0);
    EXPECT_LE(countAdCalls("show_failed interstitial"), 4) << "paced, not every frame";
    // The wait under way when the video ends can outlast it, so the pass gets another 10 s to be
    // shown and answered once.
    run(10.0);
    EXPECT_EQ(countAdCalls("shown interstitial"), 1);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "GamePassLevelSetCountReturn"), 1);
}
