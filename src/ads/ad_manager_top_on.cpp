// ADManager's start of the ad SDK and the first loads of the three placements.
#include "ads/ad_manager.h"
#include "ads/banner_top_on.h"
#include "ads/interstitial_top_on.h"
#include "ads/placement_support.h"
#include "ads/video_top_on.h"
#include "data/data_manager.h"
#include "framework/log.h"
#include "platform/core/application.h"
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
    // The app id and key go to the SDK and nowhere else.
    const platform::SdkSettings settings = platform::SdkSettings::current();
    Sdk::ads().start(settings.ads.appId, settings.ads.appKey,
                     platform::onMainThread(std::make_shared<InitListener>(this),
                                            platform::MainThreadDispatcher::shared()));
    logAndQueue("TopOn SDK  init completed ");
}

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
}

void ADManager::initTopOnADs() {
    initBanaer();
    initInterstitial();
    initVideo();
    logAndQueue("initTopOnADs : Banner,Interstitial,Video ");
}

void ADManager::initBanaer() {
    placement(bannerTopOn, "bannerTopOn").LoadBannerAD();
    Log::D("TopOn Banner init completed.");
}

void ADManager::initInterstitial() {
    runInterstitial(m_interstitial.preload());
    Log::D("TopOn Interstitial init completed.");
}

void ADManager::initVideo() {
    placement(videoTopOn, "videoTopOn").loadVideo();
    Log::D("TopOn Rewarde Video init completed.");
}

} // namespace inkpass
