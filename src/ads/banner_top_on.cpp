/*
 * Loads, shows, hides and removes one banner through the ad SDK and turns the SDK's answers into
 * ADManager calls. The component has to wake before any of this, because awake fills the static
 * placement id that the SDK calls use, and it has to start before a load, which takes the banner's
 * width from start. Owned ad removal stops loads and shows, while reshow, hide and remove reach
 * the SDK regardless. Results come back through BannerCallback, which logs each event and forwards
 * loads, load failures, impressions and clicks while its ADManager is alive.
 */
#include "ads/banner_top_on.h"
#include "platform/registry/component_registry.h"

#include "ads/ad_manager.h"
#include "ads/ads_removal.h"
#include "ads/placement_support.h"
#include "framework/log.h"
#include "platform/core/application.h"
#include "platform/sdk/sdk.h"
#include "platform/sdk/sdk_settings.h"

namespace inkpass {

using platform::AdMediation;
using platform::Sdk;

void BannerTopOn::awake() {
    // The id is static, so all instances share it and the last one to wake sets it. It is filled
    // even when ads are removed, because showBannerAD may still have to remove a banner by this
    // id.
    mPlacementId_native_all = platform::SdkSettings::current().ads.bannerPlacementId;
    if (!AdsRemoved()) {
        platform::Screen::reserveBannerInset(); // no strip kept for a banner that never comes
    }
}

void BannerTopOn::start() {
    // Read once: a later change of screen width does not reach the banner request.
    screenWidth = platform::Screen::width();
}

// With ads removed this returns before the SDK is asked, so the call leads to no load or failure
// callback.
void BannerTopOn::LoadBannerAD() {
    if (AdsRemoved()) {
        return;
    }
    platform::AdSettings settings;
    // On a screen 1080 pixels wide this asks for 1080 by 150, with 1080 as the adaptive width too.
    // Before start has run the width would be 0.
    settings[AdMediation::kBannerSizeKey] = {
        {"width", screenWidth}, {"height", kBannerHeightPixels}, {"pixels", true}};
    settings[AdMediation::kBannerAdaptiveWidthKey] = screenWidth;
    settings[AdMediation::kBannerAdaptiveOrientationKey] = AdMediation::kOrientationPortrait;
    Sdk::ads().loadBanner(mPlacementId_native_all, settings);
    AdDebugAndQueue("load Banner ad");
}

void BannerTopOn::showBannerAD() {
    if (AdsRemoved()) {
        removeBannerAd(); // loaded while the purchase went through: it never shows
        return;
    }
    Sdk::ads().showBanner(mPlacementId_native_all, platform::BannerPosition::Bottom);
}

void BannerTopOn::reshowBannerAd() {
    Sdk::ads().reshowBanner(mPlacementId_native_all);
}

void BannerTopOn::hideBannerAd() {
    Sdk::ads().hideBanner(mPlacementId_native_all);
}

void BannerTopOn::removeBannerAd() {
    Sdk::ads().removeBanner(mPlacementId_native_all);
}

void BannerTopOn::BannerCallback::onLoaded(const std::string& placementId) {
    AdConsole("Developer callback onAdLoad :" + placementId);
    if (ADManager* manager = LiveAdManager(admg, "banner loaded")) {
        manager->loadedBannerSuccess();
    }
}

void BannerTopOn::BannerCallback::onLoadFailed(const std::string& placementId,
                                               const platform::AdError& error) {
    // Built once because the console and ADManager get the same text. Placement b1 with code 7 and
    // message no fill gives "Developer callback onAdLoadFail : : b1--code:7--msg:no fill".
    const std::string line = "Developer callback onAdLoadFail : : " + placementId +
                             "--code:" + error.code + "--msg:" + error.message;
    AdConsole(line);
    if (ADManager* manager = LiveAdManager(admg, "banner load failed")) {
        manager->loadedBannerFailed(line);
    }
}

void BannerTopOn::BannerCallback::onImpression(const std::string& placementId,
                                               const platform::AdCallbackInfo& info) {
    AdConsole("Developer callback onAdImpress :" + placementId + "->" + info.toJsonText());
    if (ADManager* manager = LiveAdManager(admg, "banner impression")) {
        manager->ShowBannerImpress(placementId);
    }
}

void BannerTopOn::BannerCallback::onClicked(const std::string& placementId,
                                            const platform::AdCallbackInfo& info) {
    AdConsole("Developer callback onAdClick :" + placementId + "->" + info.toJsonText());
    if (ADManager* manager = LiveAdManager(admg, "banner clicked")) {
        manager->clickBanner(placementId);
    }
}

// Refresh results, good or bad, stay in the console; ADManager hears only of the loads reported
// through onLoaded and onLoadFailed.
void BannerTopOn::BannerCallback::onAutoRefreshed(const std::string& placementId,
                                                  const platform::AdCallbackInfo& info) {
    AdConsole("Developer callback onAdAutoRefresh :" + placementId + "->" + info.toJsonText());
}

void BannerTopOn::BannerCallback::onAutoRefreshFailed(const std::string& placementId,
                                                      const platform::AdError& error) {
    AdConsole("Developer callback onAdAutoRefreshFail : " + placementId + "--code:" + error.code +
              "--msg:" + error.message);
}

void BannerTopOn::BannerCallback::onClosed(const std::string& placementId) {
    AdConsole("Developer callback onAdClose :" + placementId);
}

void BannerTopOn::BannerCallback::onCloseButtonTapped(const std::string& placementId,
                                                      const platform::AdCallbackInfo& info) {
    AdConsole("Developer callback onAdCloseButtonTapped :" + placementId + "->" +
              info.toJsonText());
}

void registerBannerTopOn(platform::ComponentRegistry& registry) {
    registry.add<BannerTopOn>("BannerTopOn");
}

} // namespace inkpass
