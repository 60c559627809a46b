// ADManager's ad traffic: requests become shows or loads, and ad results become the game's
// return messages.
#include "ads/ad_manager.h"
#include "ads/banner_top_on.h"
#include "ads/interstitial_top_on.h"
#include "ads/video_top_on.h"
#include "data/data_manager.h"
#include "framework/log.h"
#include "framework/msg_center.h"

#include <cmath>

namespace inkpass {
namespace {

/// What a rewarded close answers for each request, and which reports go with it.
struct VideoRoute {
    MessageEventType request;
    MessageEventType reply;
    void (ADManager::*rewarded)();
    void (ADManager::*failed)();
};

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

const VideoRoute* routeOf(MessageEventType request) {
    for (const VideoRoute& route : kVideoRoutes) {
        if (route.request == request) {
            return &route;
        }
    }
    return nullptr;
}

} // namespace

void ADManager::showADS_30s(MessageEventType msgTpye) {
    currentMessageEventType = msgTpye; // a later request takes over one not yet served
    VideoTopOn& video = placement(videoTopOn, "videoTopOn");
    if (video.IsReady()) {
        video.showVideo();
    } else {
        isRePlayVideo = true;
        video.loadVideo();
    }
}

void ADManager::showADS_15s() {
    InterstitialTopOn& interstitial = placement(interstitialTopOn, "interstitialTopOn");
    if (interstitial.IsReady()) {
        interstitial.showInterstitialAd();
    } else {
        isRePlayInterstitialAD = true;
        interstitial.LoadInterstitialAD();
    }
}

void ADManager::loadedBannerSuccess() {
    data().AddLog("loaded Banner Success ");
    placement(bannerTopOn, "bannerTopOn").showBannerAD();
}

void ADManager::loadedBannerFailed(const std::string& msg) {
    data().AddLog("loaded Banner Failed " + msg);
}

void ADManager::ShowBannerImpress(const std::string& /*placementId*/) {}

void ADManager::clickBanner(const std::string& /*placementId*/) {}

void ADManager::RewardedVideoAdLoadedEnd() {
    data().AddLog("Rewarded Video Ad LoadedEnd ");
    if (isRePlayVideo) {
        isRePlayVideo = false;
        placement(videoTopOn, "videoTopOn").showVideo();
    }
}

void ADManager::RewardedVideoAdLoadFail() {
    // The request (if any) stays, and so does isRePlayVideo: the next video that loads shows.
    MsgCenter<>::Broadcast(MessageEventType::ADVideoPlayFail);
}

void ADManager::RewardedVideoAdPlayEnd() {}

void ADManager::RewardedVideoAdPlayFail() {
    MsgCenter<>::Broadcast(MessageEventType::ADVideoPlayFail);
    if (const VideoRoute* route = routeOf(currentMessageEventType)) {
        (this->*route->failed)();
    }
    currentMessageEventType = MessageEventType::MessageTypeCount;
}

void ADManager::showADS_30s_end() {
    if (const VideoRoute* route = routeOf(currentMessageEventType)) {
        (this->*route->rewarded)();
        MsgCenter<>::Broadcast(route->reply);
    }
    currentMessageEventType = MessageEventType::MessageTypeCount;
    placement(videoTopOn, "videoTopOn").loadVideo();
}

void ADManager::VideoAdReward(const std::string& /*placementId*/) {
    // The closed event's reward flag decides; this report changes nothing.
}

void ADManager::InterstitialAdLoadedEnd(const std::string& /*placementId*/) {
    data().AddLog("Interstitial Ad Loaded End ");
    m_interstitialLoadRetry.reset();
    cancelInvoke(&ADManager::retryInterstitialLoad);
    if (isRePlayInterstitialAD) {
        isRePlayInterstitialAD = false;
        placement(interstitialTopOn, "interstitialTopOn").showInterstitialAd();
    }
}

void ADManager::InterstitialAdLoadFail() {
    data().AddLog("Interstitial Ad Load Failed ");
    scheduleInterstitialLoad(m_interstitialLoadRetry);
}

void ADManager::InterstitialAdFailedToShow() {
    InterstitialTopOn& interstitial = placement(interstitialTopOn, "interstitialTopOn");
    if (interstitial.IsReady()) {
        interstitial.showInterstitialAd();
    } else {
        // A show that keeps failing would otherwise load and fail again at the network's pace.
        isRePlayInterstitialAD = true;
        scheduleInterstitialLoad(m_interstitialShowRetry);
    }
}

void ADManager::InterstitialAdClose() {
    MsgCenter<>::Broadcast(MessageEventType::GamePassLevelSetCountReturn);
    isRePlayInterstitialAD = false;
    placement(interstitialTopOn, "interstitialTopOn").LoadInterstitialAD();
}

void ADManager::scheduleInterstitialLoad(RetryBackoff& backoff) {
    if (isInvoking(&ADManager::retryInterstitialLoad)) {
        return; // one retry at a time; it serves whatever is waiting
    }
    const float delay = backoff.nextDelay();
    Log::D("Interstitial Ad load again in " + std::to_string(std::lround(delay)) + " s");
    invoke(&ADManager::retryInterstitialLoad, delay);
}

void ADManager::retryInterstitialLoad() {
    placement(interstitialTopOn, "interstitialTopOn").LoadInterstitialAD();
}

} // namespace inkpass
