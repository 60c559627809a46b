/*
 * Drives the local ad network through start, load, show, tap and close, and compares the listener
 * calls it makes with lists of short strings, in order. All tests but the last use a helper that
 * puts the network on a manual clock, so an answer arrives when the test advances or runs that
 * clock. The recorder's take() hands over the calls so far and empties the list, so what a test
 * expects depends on when it last took them. The last test uses a real worker thread instead and
 * drains a dispatcher to bring the calls back to its own thread.
 */
#include "platform/core/debug_log.h"
#include "platform/sdk/local_ad_network.h"
#include "platform/sdk/main_thread_ad_listeners.h"
#include "platform/sdk/main_thread_dispatcher.h"
#include "platform/sdk/manual_executor.h"
#include "platform/sdk/worker_thread_executor.h"

#include "ad_recorder.h"
#include "sdk_test_support.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace platform;
using namespace sdktest;

namespace {

using Calls = std::vector<std::string>;

// A start with this pair succeeds, while an empty id or a key of another form is refused. The
// trace test also searches the trace lines for both strings, so they must be long enough not to
// turn up there by chance.
constexpr const char* kAppId = "a62f4e1b9d07c3";
constexpr const char* kAppKey = "5e61063661d0d7fcc8c974969df0a5e2";

/// A local network on a hand-driven clock, with one recorder as every listener.
class Network {
public:
    // The raw clock pointer is taken before the executor moves into the network, because
    // afterwards the unique_ptr here is empty. The three listeners are set in this order, and the
    // trace test expects their entries in the same order.
    explicit Network(LocalAdNetworkSettings settings = {}) {
        auto executor = std::make_unique<ManualExecutor>();
        clock = executor.get();
        ads = std::make_unique<LocalAdNetwork>(settings, std::move(executor), dispatcher);
        ads->setBannerListener(listener);
        ads->setInterstitialListener(listener);
        ads->setRewardedVideoListener(listener);
    }
    /// Starts and lets the start answer.
    Network& started() {
        // Advancing by exactly the start latency is enough for the answer to arrive. The take()
        // then throws away "start succeeded", and with it anything recorded earlier, so a test
        // that wants older calls has to take them before it calls this.
        ads->start(kAppId, kAppKey, listener);
        clock->advance(ads->settings().startLatencySeconds);
        listener->take();
        return *this;
    }
    /// Loads `id` of its format (by first letter) and lets the load answer.
    Network& loaded(const std::string& id) {
        // Ids that start with neither 'b' nor 'i' are loaded as rewarded videos, so "v1" is a
        // video by falling through and not by a check of its own.
        if (id[0] == 'b') {
            ads->loadBanner(id, {{AdMediation::kBannerSizeKey,
                                  {{"width", 1080}, {"height", 150}, {"pixels", true}}}});
        } else if (id[0] == 'i') {
            ads->loadInterstitial(id, {{"UseRewardedVideoAsInterstitial", "0"}});
        } else {
            ads->loadRewardedVideo(id, {{"UserId", "test_user_id"}});
        }
        // The load's answer stays in the recorder, unlike the start's. Tests that care only about
        // a later show call take() first, otherwise "interstitial loaded i1" would lead their
        // list.
        clock->advance(ads->settings().loadLatencySeconds);
        return *this;
    }

    // Members are destroyed in reverse order, so the network goes first, then the listener, and
    // last the dispatcher it was built with. Moving this line below `ads` would turn that round.
    MainThreadDispatcher dispatcher; // first: outlives the network
    std::shared_ptr<AdRecorder> listener = std::make_shared<AdRecorder>();
    ManualExecutor* clock = nullptr; // owned by `ads`
    std::unique_ptr<LocalAdNetwork> ads;
};

// Builds settings with one failure mode per format and leaves everything else at its default. The
// three parameters have the same type, so a swapped pair would compile without a warning.
LocalAdNetworkSettings failing(AdFailure banner, AdFailure interstitial, AdFailure video) {
    LocalAdNetworkSettings settings;
    settings.banner = banner;
    settings.interstitial = interstitial;
    settings.rewardedVideo = video;
    return settings;
}

} // namespace

struct StartCase {
    // Becomes the last part of the generated test name, so it may hold only letters, digits and
    // underscores and must be unique within its suite. The same goes for the other case tables
    // here.
    const char* name;
    bool failStart;
    const char* appId;
    const char* appKey;
    // A prefix of the recorded call, not the whole of it. For failures the reason that follows
    // "start failed: " is left open.
    const char* expected;
};

class AdStart : public ::testing::TestWithParam<StartCase> {};

// With a latency of 1.0 s the clock stops at 0.9, where nothing may have arrived, and then at 1.1,
// where the answer is due. The further 100 s would bring out a second answer, for example a
// failure followed by a success. Refused credentials wait for the latency too, and are not
// answered from inside the call.
TEST_P(AdStart, AnswersExactlyOnceAfterTheLatency) {
    const auto& c = GetParam();
    LocalAdNetworkSettings settings;
    settings.failStart = c.failStart;
    settings.startLatencySeconds = 1.0;
    Network n(settings);
    n.ads->start(c.appId, c.appKey, n.listener);
    n.clock->advance(0.9);
    EXPECT_TRUE(n.listener->calls().empty()) << "not before the latency";
    n.clock->advance(0.2);
    n.clock->advance(100.0);
    ASSERT_EQ(n.listener->calls().size(), 1U);
    EXPECT_TRUE(n.listener->calls()[0].starts_with(c.expected)) << n.listener->calls()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdStart,
    ::testing::Values(StartCase{"ok", false, kAppId, kAppKey, "start succeeded"},
                      StartCase{"set_to_fail", true, kAppId, kAppKey, "start failed: "},
                      StartCase{"no_app_id", false, "", kAppKey, "start failed: "},
                      StartCase{"key_of_wrong_form", false, kAppId, "KEY", "start failed: "}),
    [](const auto& each) { return std::string(each.param.name); });

struct LoadCase {
    const char* name;
    // Applied to all three formats at once, so each row checks that they treat a mode alike.
    AdFailure failure;
    double fill;
    // Either "loaded" or the error code of the failure. With "4001" the banner's expected line
    // becomes "banner load failed b1 4001"; with "loaded" it is "banner loaded b1" and no code is
    // added.
    const char* expected; // after the placement id
};

class AdLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(AdLoad, EachFormatAnswersByItsFailureMode) {
    const auto& c = GetParam();
    LocalAdNetworkSettings settings = failing(c.failure, c.failure, c.failure);
    settings.fill = c.fill;
    Network n(settings);
    // The loads run one after the other, each with its own latency, so the answers arrive in the
    // order banner, interstitial, video, which the expected list relies on.
    n.started().loaded("b1").loaded("i1").loaded("v1");
    const bool fills = std::string(c.expected) == "loaded";
    EXPECT_EQ(n.listener->take(),
              (Calls{std::string("banner ") + (fills ? "loaded" : "load failed") + " b1" +
                         (fills ? "" : std::string(" ") + c.expected),
                     std::string("interstitial ") + (fills ? "loaded" : "load failed") + " i1" +
                         (fills ? "" : std::string(" ") + c.expected),
                     std::string("video ") + (fills ? "loaded" : "load failed") + " v1" +
                         (fills ? "" : std::string(" ") + c.expected)}));
    // Readiness has to agree with the reported answer: an ad whose load failed must not count as
    // ready.
    EXPECT_EQ(n.ads->isInterstitialReady("i1"), fills);
    EXPECT_EQ(n.ads->isRewardedVideoReady("v1"), fills);
}

// A fill of 0.0 gives the same 4001 as the NoFill mode, though no failure is set. The two play
// modes do not touch loading: such an ad loads and reports ready, and differs only once it is
// shown.
INSTANTIATE_TEST_SUITE_P(
    Modes, AdLoad,
    ::testing::Values(LoadCase{"fills", AdFailure::None, 1.0, "loaded"},
                      LoadCase{"no_fill", AdFailure::NoFill, 1.0, "4001"},
                      LoadCase{"zero_fill", AdFailure::None, 0.0, "4001"},
                      LoadCase{"load_error", AdFailure::LoadError, 1.0, "2001"},
                      LoadCase{"play_error_still_loads", AdFailure::PlayError, 1.0, "loaded"},
                      LoadCase{"never_answers_still_loads", AdFailure::NeverAnswers, 1.0,
                               "loaded"}),
    [](const auto& each) { return std::string(each.param.name); });

// The first load is made before any start and is answered with 1001, not ignored. That answer is
// taken before started(), which would discard it. The two video loads follow each other with no
// time in between, so the second finds the first still under way, and the pair gives a single
// "video loaded v1".
TEST(AdLoad, BeforeStartFailsAsNotStartedAndRepeatedLoadAnswersOnce) {
    Network n;
    n.loaded("i1");
    EXPECT_EQ(n.listener->take(), Calls{"interstitial load failed i1 1001"});
    n.started();
    n.ads->loadRewardedVideo("v1", {});
    n.ads->loadRewardedVideo("v1", {});
    n.clock->advance(10.0);
    EXPECT_EQ(n.listener->take(), Calls{"video loaded v1"});
}

// Covers both moments at which a video can be cleaned. The first clean removes an ad that is
// already loaded, and the second one cancels a load before its latency has passed. The recorder is
// not emptied in between, so the single "video loaded v1" is the first load's, and the 10 s show
// that the cancelled one stays silent.
TEST(AdLoad, CleanDropsTheLoadedAndTheLoadingVideo) {
    Network n;
    n.started().loaded("v1");
    n.ads->cleanRewardedVideo("v1");
    EXPECT_FALSE(n.ads->isRewardedVideoReady("v1"));
    n.ads->loadRewardedVideo("v1", {});
    n.ads->cleanRewardedVideo("v1");
    n.clock->advance(10.0);
    EXPECT_EQ(n.listener->take(), Calls{"video loaded v1"}) << "only the first load answers";
    EXPECT_FALSE(n.ads->isRewardedVideoReady("v1"));
}

struct ShowCase {
    const char* name;
    AdFailure failure;
    // What the show alone reports. An empty list means that the network stays silent, as it does
    // for NeverAnswers.
    Calls interstitial; // after show, before any close
    Calls video;
};

class AdShow : public ::testing::TestWithParam<ShowCase> {};

// The banner never fails here, and both full-screen formats share the case's mode. Loads still
// succeed in every mode, so their answers are dropped before the first show.
TEST_P(AdShow, ReadyAdAnswersItsShowByFailureMode) {
    const auto& c = GetParam();
    Network n(failing(AdFailure::None, c.failure, c.failure));
    n.started().loaded("i1").loaded("v1");
    n.listener->take();
    n.ads->showInterstitial("i1", {{"Scenario", "f62f4e1d2a4c60"}});
    n.clock->runDue();
    EXPECT_EQ(n.listener->take(), c.interstitial);
    // Frees the screen for the video, as a second full-screen ad would be refused while the
    // interstitial is up. In the two failing modes no ad is on screen and the tap has nothing to
    // close. The take() below removes "interstitial closed i1" from the list before the video's
    // own calls are compared.
    n.ads->tapClose();
    n.clock->runDue();
    n.listener->take();
    n.ads->showRewardedVideo("v1", {{"Scenario", "f62f4e1d2c8e93"}});
    n.clock->runDue();
    EXPECT_EQ(n.listener->take(), c.video);
    // Holds for all three modes: a show that failed or was never answered has used the ad up as
    // well, so another show needs another load.
    EXPECT_FALSE(n.ads->isRewardedVideoReady("v1")) << "a show uses the loaded ad up";
    // An hour is far beyond the video's length, so a shown video has run out and earned its
    // reward. No "video closed" follows, because nobody taps and the default settings do not close
    // an ad by themselves.
    n.clock->advance(3600.0);
    const bool shown = c.failure == AdFailure::None;
    const Calls after = shown ? Calls{"video play ended v1", "video rewarded v1"} : Calls{};
    EXPECT_EQ(n.listener->take(), after) << "a failed or unanswered show reports nothing more";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AdShow,
    ::testing::Values(
        ShowCase{"shown", AdFailure::None, {"interstitial shown i1"}, {"video play started v1"}},
        ShowCase{"play_error",
                 AdFailure::PlayError,
                 {"interstitial show failed i1"},
                 {"video play failed v1 3001"}},
        ShowCase{"never_answers", AdFailure::NeverAnswers, {}, {}}),
    [](const auto& each) { return std::string(each.param.name); });

// A show without a load is answered with the same failure calls as a PlayError, so a listener
// needs one path for both. The answers wait for runDue() here too.
TEST(AdShow, ShowWithNothingLoadedFails) {
    Network n;
    n.started();
    n.ads->showInterstitial("i1", {});
    n.ads->showRewardedVideo("v1", {});
    n.clock->runDue();
    EXPECT_EQ(n.listener->take(),
              (Calls{"interstitial show failed i1", "video play failed v1 3001"}));
}

TEST(AdShow, CallbackInfoCarriesNetworkSourceAndScenario) {
    Network n;
    n.started().loaded("i1");
    n.ads->showInterstitial("i1", {{"Scenario", "f62f4e1d2a4c60"}});
    n.clock->runDue();
    // The info comes from the latest callback, which is "interstitial shown". The scenario id in
    // it is the one passed to the show call.
    const auto info = n.listener->lastInfo();
    EXPECT_EQ(info.networkId, LocalAdNetwork::kNetworkId);
    EXPECT_FALSE(info.adSourceId.empty());
    EXPECT_EQ(info.placementId, "i1");
    EXPECT_EQ(info.scenarioId, "f62f4e1d2a4c60");
    EXPECT_EQ(info.format, "interstitial");
    EXPECT_FALSE(info.showId.empty());
    // The fallback 0 stands for a missing key, so this also fails if the JSON text leaves the
    // network id out.
    EXPECT_EQ(nlohmann::json::parse(info.toJsonText()).value("network_id", 0),
              LocalAdNetwork::kNetworkId);
}

struct RewardCase {
    const char* name;
    bool autoClose;
    // Seconds from the start of the video, not from the previous step. Values of zero and up must
    // be at least 2.0, because the test has already let 2 s pass before it uses them.
    double closeAfter; // < 0: no tap
    Calls expected;    // from play start on
};

class RewardedVideo : public ::testing::TestWithParam<RewardCase> {};

TEST_P(RewardedVideo, RewardOnlyAfterTheCountdown) {
    const auto& c = GetParam();
    LocalAdNetworkSettings settings;
    settings.rewardedVideoSeconds = 5.0;
    settings.autoClose = c.autoClose;
    Network n(settings);
    n.started().loaded("v1");
    n.listener->take();
    n.ads->showRewardedVideo("v1", {});
    n.clock->runDue();
    ASSERT_TRUE(n.ads->fullScreenAd().has_value());
    EXPECT_DOUBLE_EQ(n.ads->fullScreenAd()->secondsLeft, 5.0);
    n.clock->advance(2.0);
    EXPECT_DOUBLE_EQ(n.ads->fullScreenAd()->secondsLeft, 3.0);
    if (c.closeAfter >= 0.0) {
        n.clock->advance(c.closeAfter - 2.0);
        n.ads->tapClose();
    }
    // Long enough for a countdown to run out in every case. For "closed_early" it proves that
    // closing stops the countdown, since no "video rewarded" follows; for "auto_close" it gives
    // the network time to close the ad itself.
    n.clock->advance(60.0);
    EXPECT_EQ(n.listener->take(), c.expected);
    const bool closed = c.closeAfter >= 0.0 || c.autoClose;
    // A video that nobody closes stays on screen after its reward, however long it waits, unless
    // autoClose is set.
    EXPECT_EQ(n.ads->fullScreenAd().has_value(), !closed);
}

// Reward and close are separate calls. "left_open" gets the reward without a close, and in the two
// cases with both, the reward comes first and the close repeats it as "rewarded".
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedVideo,
    ::testing::Values(
        RewardCase{
            "closed_early", false, 4.0, {"video play started v1", "video closed v1 unrewarded"}},
        RewardCase{"closed_after",
                   false,
                   6.0,
                   {"video play started v1", "video play ended v1", "video rewarded v1",
                    "video closed v1 rewarded"}},
        RewardCase{"left_open",
                   false,
                   -1.0,
                   {"video play started v1", "video play ended v1", "video rewarded v1"}},
        RewardCase{"auto_close",
                   true,
                   -1.0,
                   {"video play started v1", "video play ended v1", "video rewarded v1",
                    "video closed v1 rewarded"}}),
    [](const auto& each) { return std::string(each.param.name); });

// The video is loaded, yet its show fails with 3001 because the interstitial holds the screen, and
// the interstitial stays there untouched. A tap on the ad reports a click and leaves it open. Both
// close taps come before the executor runs again, so a single "interstitial closed i1" shows that
// the second one was ignored at once.
TEST(Interstitial, TapsCloseAndClickAndOneFullScreenAdAtATime) {
    Network n;
    n.started().loaded("i1").loaded("v1");
    n.listener->take();
    n.ads->showInterstitial("i1", {});
    n.clock->runDue();
    n.ads->showRewardedVideo("v1", {});
    n.clock->runDue();
    ASSERT_TRUE(n.ads->fullScreenAd().has_value());
    EXPECT_EQ(n.ads->fullScreenAd()->format, AdFormat::Interstitial);
    n.ads->tapFullScreenAd();
    n.ads->tapClose();
    n.ads->tapClose(); // a second tap on a closed ad does nothing
    n.clock->runDue();
    EXPECT_EQ(n.listener->take(), (Calls{"interstitial shown i1", "video play failed v1 3001",
                                         "interstitial clicked i1", "interstitial closed i1"}));
    EXPECT_FALSE(n.ads->fullScreenAd().has_value());
}

TEST(Interstitial, AutoCloseClosesAfterItsTime) {
    LocalAdNetworkSettings settings;
    settings.autoClose = true;
    settings.interstitialAutoCloseSeconds = 2.0;
    Network n(settings);
    n.started().loaded("i1");
    n.listener->take();
    n.ads->showInterstitial("i1", {});
    // The clock stands at 1.9 s and then at 2.1 s, on either side of the 2.0 s limit, so the test
    // does not depend on what happens at exactly 2.0.
    n.clock->advance(1.9);
    EXPECT_EQ(n.listener->take(), Calls{"interstitial shown i1"});
    n.clock->advance(0.2);
    EXPECT_EQ(n.listener->take(), Calls{"interstitial closed i1"});
}

// Follows one banner through its life. Width and height are those asked for in the load. Hiding
// and showing again take effect at once, without running the clock, and report nothing: the empty
// list at the end covers them too.
TEST(Banner, ShowHideReshowRemove) {
    Network n;
    n.started().loaded("b1");
    n.ads->showBanner("b1", BannerPosition::Bottom);
    n.clock->runDue();
    EXPECT_EQ(n.listener->take(), (Calls{"banner loaded b1", "banner impression b1"}));
    auto banner = n.ads->visibleBanner();
    ASSERT_TRUE(banner.has_value());
    EXPECT_EQ(banner->placementId, "b1");
    EXPECT_EQ(banner->width, 1080);
    EXPECT_EQ(banner->height, 150);
    EXPECT_EQ(banner->position, BannerPosition::Bottom);
    n.ads->tapBanner();
    n.clock->runDue();
    EXPECT_EQ(n.listener->take(), Calls{"banner clicked b1"});

    n.ads->hideBanner("b1");
    EXPECT_FALSE(n.ads->visibleBanner().has_value());
    n.ads->reshowBanner("b1");
    EXPECT_TRUE(n.ads->visibleBanner().has_value());

    // Loads the same placement again while its banner is on screen. The removal has to take away
    // the visible banner and also the pending load, whose answer would otherwise arrive within the
    // 10 s.
    n.ads->loadBanner("b1", {});
    n.ads->removeBanner("b1");
    n.clock->advance(10.0);
    EXPECT_FALSE(n.ads->visibleBanner().has_value());
    EXPECT_TRUE(n.listener->take().empty()) << "a load pending at removal is dropped";
}

// Unlike the full-screen formats, a banner show that can't work makes no listener call. The log
// line is the one sign of it.
TEST(Banner, ShowWithNothingLoadedLogsAndReportsNothing) {
    Network n;
    n.started();
    LogCapture log;
    // Keeps the expected warning out of the test's output while the capture still receives it. The
    // setting is shared by the whole process, so it is switched back before the checks.
    Debug::setQuiet(true);
    n.ads->showBanner("b1", BannerPosition::Bottom);
    n.clock->runDue();
    n.dispatcher.drain();
    Debug::setQuiet(false);
    EXPECT_TRUE(n.listener->take().empty());
    EXPECT_FALSE(n.ads->visibleBanner().has_value());
    EXPECT_TRUE(log.contains("with no banner loaded"));
}

TEST(AdTrace, CallsAndCallbacksReachTheTraceWithoutCredentials) {
    // Has to be there before the network, because the network's constructor helper sets the
    // listeners and those three calls are expected at the top of the trace.
    TraceRecorder trace;
    Network n;
    n.dispatcher.drain(); // this thread is the main one from here on
    n.started().loaded("i1");
    n.ads->showInterstitial("i1", {{"Scenario", "f62f4e1d2a4c60"}});
    n.clock->runDue();
    n.dispatcher.drain();
    std::vector<std::string> ops;
    for (const auto& line : trace.lines("ad")) {
        const auto json = nlohmann::json::parse(line);
        // Entries without a format give an empty second part, which is why "start " and
        // "start_succeeded " end in a space.
        ops.push_back(json.value("op", "") + " " + json.value("format", ""));
        EXPECT_EQ(line.find(kAppId), std::string::npos) << line;
        EXPECT_EQ(line.find(kAppKey), std::string::npos) << line;
    }
    EXPECT_EQ(ops, (Calls{"set_listener banner", "set_listener interstitial",
                          "set_listener rewarded_video", "start ", "start_succeeded ",
                          "load interstitial", "loaded interstitial", "show interstitial",
                          "shown interstitial"}));
    // Index 7 is "show interstitial" in the list just checked: three listener entries, start, its
    // answer, load and its answer come before it. A new trace entry earlier in the run would shift
    // it.
    const auto show = nlohmann::json::parse(trace.lines("ad")[7]);
    EXPECT_EQ(show["placement"], "i1");
    EXPECT_EQ(show["args"][0]["Scenario"], "f62f4e1d2a4c60");
}

// The exception is thrown from inside the network's start callback. It must end up in the log and
// not leave the clock's advance(). The interstitial load afterwards shows that the start still
// counts, as it would be answered with 1001 otherwise.
TEST(AdListeners, ThrowingListenerIsLoggedAndTheNetworkGoesOn) {
    struct Throwing final : AdStartListener {
        void onStartSucceeded() override { throw std::runtime_error("listener broke"); }
        void onStartFailed(const std::string&) override {}
    };
    Network n;
    LogCapture log;
    Debug::setQuiet(true);
    n.ads->start(kAppId, kAppKey, std::make_shared<Throwing>());
    n.clock->advance(10.0);
    n.dispatcher.drain();
    n.loaded("i1");
    Debug::setQuiet(false);
    EXPECT_TRUE(log.contains("listener broke"));
    EXPECT_EQ(n.listener->take(), Calls{"interstitial loaded i1"});
}

TEST(AdListeners, ListenersAndLogObserversMayCallTheNetworkBackFromInsideACallback) {
    // The network's lock is never held while it logs or calls a listener: code called from
    // there may ask the network again (a held lock would deadlock here).
    struct Asking final : RewardedVideoAdListener {
        LocalAdNetwork* ads = nullptr;
        std::vector<std::string> seen;
        void onLoaded(const std::string& id) override {
            seen.push_back(std::string("loaded, ready ") +
                           (ads->isRewardedVideoReady(id) ? "yes" : "no"));
            // Shows the ad from inside its own load callback, so the ad must already be ready when
            // the listener hears of it.
            ads->showRewardedVideo(id, {});
        }
        void onLoadFailed(const std::string&, const AdError&) override {}
        void onPlayStarted(const std::string&, const AdCallbackInfo&) override {
            // Likewise, the full-screen ad must be in place before the start of play is reported.
            seen.push_back(std::string("started, on screen ") +
                           (ads->fullScreenAd() ? "yes" : "no"));
        }
        void onPlayEnded(const std::string&, const AdCallbackInfo&) override {}
        void onPlayFailed(const std::string&, const AdError&) override {}
        void onClosed(const std::string&, bool, const AdCallbackInfo&) override {}
        void onClicked(const std::string&, const AdCallbackInfo&) override {}
        void onRewarded(const std::string&, const AdCallbackInfo&) override {}
    };
    Network n;
    n.dispatcher.drain(); // this thread is the main one: logs are written at once
    n.started();
    auto asking = std::make_shared<Asking>();
    asking->ads = n.ads.get();
    // Replaces the recorder for videos only. The listener keeps a plain pointer to the network,
    // which is valid because `n` lives until the end of the test.
    n.ads->setRewardedVideoListener(asking);
    int observed = 0;
    // Calls the network from inside its own logging, the second way back in beside the listener.
    const Connection observer = Debug::addListener([&](LogSeverity, const std::string&) {
        ++observed;
        (void)n.ads->visibleBanner();
    });
    Debug::setQuiet(true);
    n.ads->setDebugLogging(true);                    // every callback is logged too
    n.ads->showBanner("b1", BannerPosition::Bottom); // nothing loaded: a warning
    n.loaded("v1");
    n.clock->runDue();
    n.dispatcher.drain();
    Debug::setQuiet(false);
    EXPECT_EQ(asking->seen,
              (std::vector<std::string>{"loaded, ready yes", "started, on screen yes"}));
    EXPECT_EQ(observed, 1) << "the warning about the banner";
}

TEST(AdListeners, WorkerThreadCallbacksReachTheMainThreadInOrder) {
    MainThreadDispatcher dispatcher;
    dispatcher.drain(); // this thread is the main one
    LocalAdNetworkSettings settings;
    settings.startLatencySeconds = 0.0;
    settings.loadLatencySeconds = 0.0;
    settings.rewardedVideoSeconds = 0.0;
    settings.autoClose = true;
    auto recorder = std::make_shared<AdRecorder>();
    // Registered without the main-thread wrapper, so the thread ids it records are those of the
    // network's own calls.
    auto sdkSide = std::make_shared<AdRecorder>(); // sees calls where the SDK makes them
    {
        // The inner block ends the network before the recorders are compared, while the
        // dispatcher, declared outside, is still there for it.
        LocalAdNetwork ads(settings, std::make_unique<WorkerThreadExecutor>(), dispatcher);
        ads.setRewardedVideoListener(
            onMainThread(std::shared_ptr<RewardedVideoAdListener>(recorder), dispatcher));
        ads.start(kAppId, kAppKey,
                  onMainThread(std::shared_ptr<AdStartListener>(recorder), dispatcher));
        ads.setInterstitialListener(sdkSide);
        // Sent without waiting for the start. Whether it loads or fails does not matter, since
        // just the thread of the answer is checked.
        ads.loadInterstitial("i1", {});
        // Wait for the start before loading, as the game does.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Drains while it waits, because the wrapped listeners are called from drain() on this
        // thread; without it the count would never grow. The 20 s deadline is shared by all the
        // waits. When it passes, the wait simply returns and the comparison of the calls fails, so
        // the test can't hang here.
        auto waitFor = [&](std::size_t count) {
            while (recorder->calls().size() < count &&
                   std::chrono::steady_clock::now() < deadline) {
                dispatcher.drain();
                std::this_thread::yield();
            }
        };
        waitFor(1);
        ads.loadRewardedVideo("v1", {});
        waitFor(2);
        ads.showRewardedVideo("v1", {});
        // Six calls in total: the start, the load, and then play started, ended, rewarded and
        // closed, which follow without a tap because autoClose is on.
        waitFor(6);
        // Picks up calls beyond the sixth that are already queued, so that a surplus one shows in
        // the comparison.
        dispatcher.drain();
    }
    EXPECT_EQ(recorder->calls(),
              (Calls{"start succeeded", "video loaded v1", "video play started v1",
                     "video play ended v1", "video rewarded v1", "video closed v1 rewarded"}));
    for (const auto& id : recorder->threads()) {
        EXPECT_EQ(id, std::this_thread::get_id()) << "delivered on the main thread";
    }
    // Without this, an empty list would let the loop below pass with nothing checked.
    ASSERT_FALSE(sdkSide->threads().empty());
    for (const auto& id : sdkSide->threads()) {
        EXPECT_NE(id, std::this_thread::get_id()) << "the SDK calls from its own thread";
    }
}
