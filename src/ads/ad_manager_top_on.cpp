// ADManager's start of the ad SDK and the first loads of the three placements.
#include "ads/ad_manager.h"
#include "ads/banner_top_on.h"
#include "ads/interstitial_top_on.h"
#include "ads/placement_support.h"
#include "ads/video_top_on.h"
#include "data/data_manager.h"
#include "framework/log.h"
#include "platform/core/application.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/sdk/main_thread_ad_listeners.h"
#include "platform/sdk/main_thread_dispatcher.h"
#include "platform/sdk/sdk.h"
#include "platform/sdk/sdk_settings.h"

namespace inkpass {

using platform::Sdk;

void ADManager::initTopOn() {
    logAndQueue("TopOn SDK  init begin ");
    Log::D("Developer Version of the runtime: " + platform::Application::version());
    Log::D("Developer init sdk");
    Log::D(" Developer Screen size : {" + std::to_string(platform::Screen::width()) + ", " +
           std::to_string(platform::Screen::height()) + "}");
    Sdk::ads().setDebugLogging(true);
    registerAdListeners();
    // The app id and key go to the SDK and nowhere else.
    const platform::SdkSettings settings = platform::SdkSettings::current();
    Sdk::ads().start(settings.ads.appId, settings.ads.appKey,
                     platform::onMainThread(std::make_shared<InitListener>(this),
                                            platform::MainThreadDispatcher::shared()));
    logAndQueue("TopOn SDK  init completed ");
}

void ADManager::registerAdListeners() {
    auto& dispatcher = platform::MainThreadDispatcher::shared();
    platform::AdMediation& sdk = Sdk::ads();
    m_adListeners.banner = std::make_shared<BannerTopOn::BannerCallback>(this);
    sdk.setBannerListener(platform::onMainThread(m_adListeners.banner, dispatcher));
    m_adListeners.interstitial = std::make_shared<InterstitialTopOn::InterstitalCallback>(this);
    sdk.setInterstitialListener(platform::onMainThread(m_adListeners.interstitial, dispatcher));
    m_adListeners.video = std::make_shared<VideoTopOn::ATCallbackListener>(this);
    sdk.setRewardedVideoListener(platform::onMainThread(m_adListeners.video, dispatcher));
    m_listenedSdk = Sdk::adsInForce();
    sAdListenersOwner = this;
}

void ADManager::releaseAdListeners() {
    if (!m_adListeners.banner) {
        return; // never started the SDK
    }
    m_adListeners = {};
    if (sAdListenersOwner.get() != this) {
        return; // a later ADManager's listeners are in place
    }
    sAdListenersOwner = {};
    const std::shared_ptr<platform::AdMediation> sdk = Sdk::adsInForce();
    if (!sdk || sdk != m_listenedSdk.lock()) {
        return; // that SDK is gone, or another one is in force
    }
    sdk->setBannerListener(nullptr);
    sdk->setInterstitialListener(nullptr);
    sdk->setRewardedVideoListener(nullptr);
}

// The manager may be gone by the time the SDK answers. LiveAdManager then yields null and no
// placement is loaded.
void ADManager::InitListener::onStartSucceeded() {
    const std::string line = "Developer Develop callback 【TopOn SDK】 initSuccess";
    AdConsoleAndQueue(line);
    if (ADManager* manager = LiveAdManager(m_manager, "start succeeded")) {
        manager->initTopOnADs();
    }
}

void ADManager::InitListener::onStartFailed(const std::string& message) {
    // Nothing loads and nothing retries; later requests still ask the SDK, which answers them.
    const std::string prefix = "Developer callback 【TopOn SDK】 initFail:";
    AdConsole(prefix + message);
    AdQueue(prefix);
    platform::Screen::clearBannerInset(); // no banner without the SDK
}

// The three loads differ in what follows them. A loaded banner is shown at once by
// loadedBannerSuccess, while an interstitial or a video is held until the game asks, unless a
// request is already waiting for it.
void ADManager::initTopOnADs() {
    initBanaer();
    initInterstitial();
    initVideo();
    logAndQueue("initTopOnADs : Banner,Interstitial,Video ");
}

// Each first load names its placement, as the listener's registration once did.
void ADManager::initBanaer() {
    AdConsoleAndQueue("Developer init banner....placementId:" +
                      BannerTopOn::mPlacementId_native_all);
    placement(bannerTopOn, "bannerTopOn").LoadBannerAD();
    Log::D("TopOn Banner init completed.");
}

void ADManager::initInterstitial() {
    AdConsoleAndQueue("Developer init interstitial....placementId:" +
                      InterstitialTopOn::mPlacementId_interstitial_all);
    runInterstitial(m_interstitial.preload());
    Log::D("TopOn Interstitial init completed.");
}

void ADManager::initVideo() {
    AdConsoleAndQueue("Developer init video....placementId:" +
                      VideoTopOn::mPlacementId_rewardvideo_all);
    placement(videoTopOn, "videoTopOn").loadVideo();
    Log::D("TopOn Rewarde Video init completed.");
}

} // namespace inkpass
