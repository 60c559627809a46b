/*
 * Runs the interstitial placement: it loads an ad, reports whether one is ready, shows it, and
 * passes the SDK's events to ADManager. Waking fills the static placement and scenario ids, so it
 * must come before any SDK call here. Loads and shows do nothing once ads are removed, whereas the
 * readiness query does not look at that. InterstitalCallback logs each event, then forwards loads,
 * shows, clicks, closes and failures through LiveAdManager, which drops them once the manager is
 * gone; the video progress events end at the console.
 */
#include "ads/interstitial_top_on.h"
#include "platform/registry/component_registry.h"

#include "ads/ad_manager.h"
#include "ads/ads_removal.h"
#include "ads/placement_support.h"
#include "data/data_manager.h"
#include "platform/sdk/sdk.h"
#include "platform/sdk/sdk_settings.h"

namespace inkpass {

using platform::Sdk;

void InterstitialTopOn::awake() {
    // One copy of the settings serves both ids, which are static and so shared by all instances.
    const auto settings = platform::SdkSettings::current();
    mPlacementId_interstitial_all = settings.ads.interstitialPlacementId;
    showingScenario = settings.ads.interstitialScenarioId;
}

void InterstitialTopOn::LoadInterstitialAD() {
    if (AdsRemoved()) {
        return;
    }
    Sdk::ads().loadInterstitial(mPlacementId_interstitial_all,
                                {{"UseRewardedVideoAsInterstitial", "0"}});
    // Written once the request is handed over, so this line in the log does not mean an ad has
    // arrived; onLoaded reports that.
    AdDebugAndQueue("load Interstitial ad");
}

// Both branches refresh isReady from the SDK, so the answer is never a leftover from an earlier
// call. An ad loaded before the purchase can still make this true with ads removed;
// showInterstitialAd then does nothing.
bool InterstitialTopOn::IsReady() {
    if (DataManager::Instance()->IsDebug()) {
        testReady();
    } else {
        isReady = Sdk::ads().isInterstitialReady(mPlacementId_interstitial_all);
    }
    return isReady;
}

// The only place that updates adStatus, so with the debug switch off it keeps the text of the last
// direct call, or stays empty. Readiness also goes to the on-screen queue, the status to the
// console alone.
void InterstitialTopOn::testReady() {
    isReady = Sdk::ads().isInterstitialReady(mPlacementId_interstitial_all);
    AdConsoleAndQueue(std::string("Developer isReady interstitial....") + AdFlagText(isReady));
    adStatus = Sdk::ads().interstitialStatus(mPlacementId_interstitial_all);
    AdConsole("Developer checkAdStatus interstitial...." + adStatus);
}

// With ads removed the SDK is not asked, so no shown, failed or closed callback follows from this
// call. A caller that waits for one of them has to check AdsRemoved first. Readiness is not tested
// here either.
void InterstitialTopOn::showInterstitialAd() {
    if (AdsRemoved()) {
        return;
    }
    Sdk::ads().showInterstitial(mPlacementId_interstitial_all,
                                {{platform::AdMediation::kScenarioKey, showingScenario}});
}

void InterstitialTopOn::InterstitalCallback::onLoaded(const std::string& placementId) {
    AdConsole("Developer callback onInterstitialAdLoad :" + placementId);
    if (ADManager* manager = LiveAdManager(admg, "interstitial loaded")) {
        manager->InterstitialAdLoadedEnd(placementId);
    }
}

// The error's code and message end at the console; ADManager learns only that the load failed,
// unlike the banner, which hands over the whole line.
void InterstitialTopOn::InterstitalCallback::onLoadFailed(const std::string& placementId,
                                                          const platform::AdError& error) {
    AdConsole("Developer callback onInterstitialAdLoadFail :" + placementId +
              "--code:" + error.code + "--msg:" + error.message);
    if (ADManager* manager = LiveAdManager(admg, "interstitial load failed")) {
        manager->InterstitialAdLoadFail();
    }
}

void InterstitialTopOn::InterstitalCallback::onShown(const std::string& placementId,
                                                     const platform::AdCallbackInfo& info) {
    AdConsole("Developer callback onInterstitialAdShow :" + placementId + "->" + info.toJsonText());
    if (ADManager* manager = LiveAdManager(admg, "interstitial shown")) {
        // The network id travels as decimal text, so network 6 arrives as "6", next to the ad
        // source id.
        manager->InterstitialAdShow(placementId, AdPlatformOf(info), info.adSourceId);
    }
}

void InterstitialTopOn::InterstitalCallback::onClicked(const std::string& placementId,
                                                       const platform::AdCallbackInfo& info) {
    AdConsole("Developer callback onInterstitialAdClick :" + placementId + "->" +
              info.toJsonText());
    if (ADManager* manager = LiveAdManager(admg, "interstitial clicked")) {
        manager->InterstitialAdClick(placementId, AdPlatformOf(info), info.adSourceId);
    }
}

void InterstitialTopOn::InterstitalCallback::onClosed(const std::string& placementId,
                                                      const platform::AdCallbackInfo& info) {
    AdConsole("Developer callback onInterstitialAdClose :" + placementId + "->" +
              info.toJsonText());
    if (ADManager* manager = LiveAdManager(admg, "interstitial closed")) {
        manager->InterstitialAdClose();
    }
}

// The SDK gives no error with this event, so there is no cause to log or pass on.
void InterstitialTopOn::InterstitalCallback::onShowFailed(const std::string& placementId) {
    AdConsole("Developer callback onInterstitialAdFailedToShow :" + placementId);
    if (ADManager* manager = LiveAdManager(admg, "interstitial failed to show")) {
        manager->InterstitialAdFailedToShow();
    }
}

void InterstitialTopOn::InterstitalCallback::onVideoStarted(const std::string& placementId,
                                                            const platform::AdCallbackInfo& info) {
    AdConsole("Developer callback onInterstitialAdStartPlayingVideo :" + placementId + "->" +
              info.toJsonText());
}

void InterstitialTopOn::InterstitalCallback::onVideoEnded(const std::string& placementId,
                                                          const platform::AdCallbackInfo& info) {
    AdConsole("Developer callback onInterstitialAdEndPlayingVideo :" + placementId + "->" +
              info.toJsonText());
}

// A video that fails to play is only logged. ADManager goes by the show failure and close events
// instead.
void InterstitialTopOn::InterstitalCallback::onVideoFailed(const std::string& placementId,
                                                           const platform::AdError& error) {
    AdConsole("Developer callback onInterstitialAdFailedToPlayVideo :" + placementId +
              "--code:" + error.code + "--msg:" + error.message);
}

void registerInterstitialTopOn(platform::ComponentRegistry& registry) {
    registry.add<InterstitialTopOn>("InterstitialTopOn");
}

} // namespace inkpass
