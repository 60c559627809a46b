// ADManager's ad traffic: requests become shows or loads, and ad results become the game's
// return messages.
#include "ads/ad_manager.h"
#include "ads/banner_top_on.h"
#include "ads/interstitial_top_on.h"
#include "ads/video_top_on.h"
#include "data/data_manager.h"
#include "framework/log.h"
#include "framework/msg_center.h"
#include "platform/core/application.h"

#include <cmath>
#include <string>
#include <utility>

namespace inkpass {
namespace {

/// What a rewarded close answers for each request, and which reports go with it.
struct VideoRoute {
    MessageEventType request;
    MessageEventType reply;
    // Run on the manager just before the reply is broadcast.
    void (ADManager::*rewarded)();
    void (ADManager::*failed)();
};

// A new kind of video request needs a row here, or its close brings neither a reply nor a
// no-reward message. Its play report is a separate case in RewardedVideoAdPlayStart.
constexpr VideoRoute kVideoRoutes[] = {
    {MessageEventType::GameMainClickLightTipBtn, MessageEventType::GameMainClickLightTipBtnReturn,
     &ADManager::clickLightTipBtnEnd, &ADManager::clickWatchVideoPlayFailByTips},
    {MessageEventType::GameMainClickWatchVedioBrush,
     MessageEventType::GameMainClickWatchVedioBrushReturn, &ADManager::clickWatchVideoGetBrushEnd,
     &ADManager::clickWatchVideoPlayFailByBrush},
    {MessageEventType::GameMainClickWatchVedioColor,
     MessageEventType::GameMainClickWatchVedioColorReturn, &ADManager::clickWatchVideoGetColorEnd,
     &ADManager::clickWatchVideoPlayFailByColor},
};

// Returns null for a request without a row, MessageTypeCount included, which is the value held
// while nothing is asked for. Callers therefore also use it to test whether a button is waiting.
const VideoRoute* routeOf(MessageEventType request) {
    for (const VideoRoute& route : kVideoRoutes) {
        if (route.request == request) {
            return &route;
        }
    }
    return nullptr;
}

} // namespace

// Repeating the request under way does nothing, while a different one replaces it. The video is
// then shown at once if it is ready, or loaded first and shown by RewardedVideoAdLoadedEnd.
void ADManager::showADS_30s(MessageEventType msgTpye) {
    if (currentMessageEventType == msgTpye && m_videoStep != VideoStep::Idle) {
        return; // already on its way: it will be answered
    }
    if (routeOf(currentMessageEventType) != nullptr) {
        // A later request takes over one not yet served, which will never be: its button is
        // live again.
        MsgCenter<int>::Broadcast(MessageEventType::GameMainWatchVideoNoReward,
                                  static_cast<int>(currentMessageEventType));
    }
    currentMessageEventType = msgTpye;
    VideoTopOn& video = placement(videoTopOn, "videoTopOn");
    if (video.IsReady()) {
        showRequestedVideo();
    } else {
        // Tells RewardedVideoAdLoadedEnd that someone is waiting. This, the step and the deadline
        // are set before the SDK is called, so its answer finds them in place however soon it
        // comes.
        isRePlayVideo = true;
        m_videoStep = VideoStep::Loading;
        awaitVideoAnswer();
        video.loadVideo();
    }
}

void ADManager::showRequestedVideo() {
    m_videoStep = VideoStep::Showing;
    m_gaveUpVideoShow = false; // what the SDK says next is about this show
    // Starts the deadline afresh: a show that follows a load gets the full kAnswerSeconds, not
    // what the load left over.
    awaitVideoAnswer();
    placement(videoTopOn, "videoTopOn").showVideo();
}

void ADManager::awaitVideoAnswer() {
    // Keeps a single deadline pending, so an older one cannot cut a newer wait short.
    cancelInvoke(&ADManager::videoAnswerOverdue);
    invoke(&ADManager::videoAnswerOverdue, kAnswerSeconds);
}

void ADManager::videoAnswerOverdue() {
    // Read before endVideoRequest sets the step back to Idle, because it chooses both the wording
    // and the flag that marks the late answer, load or show.
    const bool loading = m_videoStep == VideoStep::Loading;
    if (!loading && m_videoStep != VideoStep::Showing) {
        return;
    }
    Log::W(std::string("The ad SDK did not answer the rewarded video's ") +
               (loading ? "load" : "show") + " in " + std::to_string(std::lround(kAnswerSeconds)) +
               " s; the request is given up",
           this);
    (loading ? m_gaveUpVideoLoad : m_gaveUpVideoShow) = true;
    endVideoRequest(true);
    // Comes after the step is Idle again, so an interstitial held back by this video can now have
    // its turn.
    videoOffScreen();
}

void ADManager::endVideoRequest(bool noAd) {
    // The request is taken out and the state reset before anything is broadcast, so a handler that
    // asks for a new video starts from a clean state and is not wiped afterwards.
    const MessageEventType request =
        std::exchange(currentMessageEventType, MessageEventType::MessageTypeCount);
    isRePlayVideo = false;
    m_videoStep = VideoStep::Idle;
    cancelInvoke(&ADManager::videoAnswerOverdue);
    // True when no video came at all. RewardedVideoAdPlayFail passes false because it has already
    // sent this message, and an early close passes false because the video did play.
    if (noAd) {
        MsgCenter<>::Broadcast(MessageEventType::ADVideoPlayFail);
    }
    if (routeOf(request) != nullptr) {
        MsgCenter<int>::Broadcast(MessageEventType::GameMainWatchVideoNoReward,
                                  static_cast<int>(request));
    }
}

bool ADManager::droppedLate(bool& gaveUp, const char* answer) {
    // Reading the flag also clears it, so one given-up request drops one answer and the next
    // answer is taken as current.
    if (!std::exchange(gaveUp, false)) {
        return false;
    }
    Log::W(std::string("Rewarded video ") + answer +
               " arrived after its request was given up; dropped",
           this);
    return true;
}

void ADManager::scheduleVideoLoad() {
    // A retry already pending stands. Returning before nextDelay also means that several failures
    // during one wait do not ask for several delays.
    if (isInvoking(&ADManager::retryVideoLoad)) {
        return;
    }
    const float delay = m_videoLoadRetry.nextDelay();
    Log::D("Rewarded Video Ad load again in " + std::to_string(std::lround(delay)) + " s");
    invoke(&ADManager::retryVideoLoad, delay);
}

void ADManager::retryVideoLoad() {
    placement(videoTopOn, "videoTopOn").loadVideo();
}

// The flow decides from two facts, whether an interstitial is ready and whether a video holds the
// screen, and runInterstitial carries out its decision.
void ADManager::showADS_15s() {
    runInterstitial(m_interstitial.request(
        placement(interstitialTopOn, "interstitialTopOn").IsReady(), fullScreenAdUp()));
}

void ADManager::loadedBannerSuccess() {
    data().AddLog("loaded Banner Success ");
    placement(bannerTopOn, "bannerTopOn").showBannerAD();
}

void ADManager::loadedBannerFailed(const std::string& msg) {
    data().AddLog("loaded Banner Failed " + msg);
    platform::Screen::clearBannerInset(); // no banner is coming: the column grows back
}

void ADManager::ShowBannerImpress(const std::string& /*placementId*/) {}

void ADManager::clickBanner(const std::string& /*placementId*/) {}

void ADManager::RewardedVideoAdLoadedEnd() {
    data().AddLog("Rewarded Video Ad LoadedEnd ");
    m_videoLoadRetry.reset();
    // A video is in hand, so the pending retry has nothing left to do.
    cancelInvoke(&ADManager::retryVideoLoad);
    if (isRePlayVideo) {
        isRePlayVideo = false;
        // A load given up by one request may serve the next: if the first times out and a second
        // is waiting when the video arrives, it is shown for the second and the old mark is
        // dropped.
        m_gaveUpVideoLoad = false;
        showRequestedVideo();
    } else if (std::exchange(m_gaveUpVideoLoad, false)) {
        Log::W("Rewarded video loaded after its request was given up; kept for the next one", this);
    }
}

void ADManager::RewardedVideoAdLoadFail() {
    if (m_videoStep == VideoStep::Loading) {
        endVideoRequest(true);
    } else {
        // A preload nobody asked for: the player hears of it only by tapping.
        droppedLate(m_gaveUpVideoLoad, "load failure");
    }
    scheduleVideoLoad();
}

void ADManager::RewardedVideoAdPlayEnd() {}

void ADManager::RewardedVideoAdPlayFail() {
    if (!droppedLate(m_gaveUpVideoShow, "play failure")) {
        // Looked up before the broadcast, whose handlers may change the current request.
        const VideoRoute* route = routeOf(currentMessageEventType);
        MsgCenter<>::Broadcast(MessageEventType::ADVideoPlayFail);
        if (route != nullptr) {
            (this->*route->failed)();
        }
        endVideoRequest(false);
    }
    placement(videoTopOn, "videoTopOn").loadVideo(); // the failed show used the video up
    videoOffScreen();
}

void ADManager::showADS_30s_end() {
    if (!droppedLate(m_gaveUpVideoShow, "reward")) {
        // For a light tip this runs clickLightTipBtnEnd and then broadcasts
        // GameMainClickLightTipBtnReturn.
        if (const VideoRoute* route = routeOf(currentMessageEventType)) {
            (this->*route->rewarded)();
            MsgCenter<>::Broadcast(route->reply);
        }
        // Reset by hand, not through endVideoRequest, which would tell the button that there was
        // no reward.
        currentMessageEventType = MessageEventType::MessageTypeCount;
        isRePlayVideo = false;
        m_videoStep = VideoStep::Idle;
        cancelInvoke(&ADManager::videoAnswerOverdue);
    }
    // Runs for a dropped answer as well: that video has been used all the same, and the next
    // request needs a fresh one.
    placement(videoTopOn, "videoTopOn").loadVideo();
    videoOffScreen();
}

void ADManager::RewardedVideoAdCloseEarly() {
    if (!droppedLate(m_gaveUpVideoShow, "close")) {
        // The button hears that there is no reward, but ADVideoPlayFail is not sent.
        endVideoRequest(false);
    }
    placement(videoTopOn, "videoTopOn").loadVideo();
    videoOffScreen();
}

void ADManager::VideoAdReward(const std::string& /*placementId*/) {
    // The closed event's reward flag decides what the game shows; but from here the draw of a
    // brush or a colour is owed, and the store keeps that (a kill on the video's last screen
    // or during the draw must not lose it). A late report after the close finds no request,
    // and one for a show given up is no debt: its close is dropped too.
    if (m_gaveUpVideoShow) {
        return;
    }
    // A light tip owes no draw, so it passes both branches and nothing is stored.
    if (currentMessageEventType == MessageEventType::GameMainClickWatchVedioBrush) {
        data().OweDraw(PrizeKind::Brush);
    } else if (currentMessageEventType == MessageEventType::GameMainClickWatchVedioColor) {
        data().OweDraw(PrizeKind::Color);
    }
}

void ADManager::InterstitialAdLoadedEnd(const std::string& /*placementId*/) {
    data().AddLog("Interstitial Ad Loaded End ");
    runInterstitial(m_interstitial.loaded(fullScreenAdUp()));
}

void ADManager::InterstitialAdLoadFail() {
    data().AddLog("Interstitial Ad Load Failed ");
    runInterstitial(m_interstitial.loadFailed());
}

void ADManager::InterstitialAdFailedToShow() {
    // A refusal is an answer too; the deadline must not report the same show a second time.
    cancelInvoke(&ADManager::interstitialShowOverdue);
    runInterstitial(m_interstitial.showFailed(
        placement(interstitialTopOn, "interstitialTopOn").IsReady(), fullScreenAdUp()));
}

void ADManager::InterstitialAdClose() {
    cancelInvoke(&ADManager::interstitialShowOverdue);
    MsgCenter<>::Broadcast(MessageEventType::GamePassLevelSetCountReturn);
    runInterstitial(m_interstitial.closed());
}

void ADManager::runInterstitial(InterstitialFlow::Step step) {
    using Do = InterstitialFlow::Step::Do;
    // Callers advance m_interstitial while building the argument, so waiting() already reflects
    // the new state here.
    isRePlayInterstitialAD = m_interstitial.waiting();
    switch (step.what) {
    case Do::Nothing:
        break;
    case Do::Load:
        placement(interstitialTopOn, "interstitialTopOn").LoadInterstitialAD();
        break;
    case Do::Show:
        // One deadline at a time, armed before the show is asked for. Shown, failed and closed
        // events each cancel it.
        cancelInvoke(&ADManager::interstitialShowOverdue);
        invoke(&ADManager::interstitialShowOverdue, InterstitialFlow::kShowAnswerSeconds);
        placement(interstitialTopOn, "interstitialTopOn").showInterstitialAd();
        break;
    case Do::RetryLater:
        // One retry at a time; it serves whatever is waiting.
        cancelInvoke(&ADManager::interstitialRetryDue);
        Log::D("Interstitial Ad load again in " + std::to_string(std::lround(step.seconds)) + " s");
        invoke(&ADManager::interstitialRetryDue, step.seconds);
        break;
    }
}

void ADManager::interstitialRetryDue() {
    // Both facts are read when the retry fires, since either may have changed during the wait.
    runInterstitial(m_interstitial.retryDue(
        placement(interstitialTopOn, "interstitialTopOn").IsReady(), fullScreenAdUp()));
}

void ADManager::interstitialShowOverdue() {
    Log::W("The ad SDK did not answer the interstitial's show in " +
               std::to_string(std::lround(InterstitialFlow::kShowAnswerSeconds)) +
               " s; it is tried again later",
           this);
    // Unlike an overdue video, this broadcasts nothing itself; the flow chooses the next step.
    runInterstitial(m_interstitial.showOverdue());
}

bool ADManager::fullScreenAdUp() const {
    // Showing counts although the SDK has not confirmed it yet, so an interstitial is not started
    // on top of it. Loading does not count, as nothing is on screen.
    return m_videoStep == VideoStep::Showing || m_videoStep == VideoStep::Playing;
}

void ADManager::videoOffScreen() {
    // Without an interstitial wanted, the end of a video leaves the flow untouched.
    if (m_interstitial.wanted()) {
        runInterstitial(m_interstitial.otherAdClosed(
            placement(interstitialTopOn, "interstitialTopOn").IsReady()));
    }
}

} // namespace inkpass
