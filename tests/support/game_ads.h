#pragma once

// The game's ads in a test: the local ad network on a hand-driven clock as the SDK, its
// callbacks handed to the test's engine through the shared main-thread dispatcher, and the
// SDK settings the placements read.

#include "ads/banner_top_on.h"
#include "ads/interstitial_top_on.h"
#include "ads/video_top_on.h"
#include "platform/core/engine.h"
#include "platform/sdk/local_ad_network.h"
#include "platform/sdk/main_thread_dispatcher.h"
#include "platform/sdk/manual_executor.h"
#include "platform/sdk/sdk.h"
#include "platform/sdk/sdk_settings.h"

#include <memory>

namespace testsupport {

// Of the configured forms; the local network checks the app id and key before it starts.
constexpr const char* kAdAppId = "a62f4e1b9d07c3";
constexpr const char* kAdAppKey = "5e8c1a74d93b06f2c4a817e5b90d3f6a";
constexpr const char* kBannerId = "b00000000000b1";
constexpr const char* kInterstitialId = "100000000000a1";
constexpr const char* kVideoId = "900000000000c1";
constexpr const char* kInterstitialScenario = "5c0000000000a1";
constexpr const char* kVideoScenario = "5c0000000000c1";

/// The ad part of the SDK settings, with the ids above.
inline platform::SdkSettings adSettings(platform::LocalAdNetworkSettings network = {}) {
    platform::SdkSettings settings = platform::SdkSettings::current();
    settings.ads.appId = kAdAppId;
    settings.ads.appKey = kAdAppKey;
    settings.ads.bannerPlacementId = kBannerId;
    settings.ads.interstitialPlacementId = kInterstitialId;
    settings.ads.rewardedVideoPlacementId = kVideoId;
    settings.ads.interstitialScenarioId = kInterstitialScenario;
    settings.ads.rewardedVideoScenarioId = kVideoScenario;
    settings.localAds = network;
    return settings;
}

/// Installs the local ad network (on a ManualExecutor) as the SDK while alive. `advance` moves
/// the network's clock; what it reports then reaches the game at the engine's next frame.
class GameAds {
public:
    explicit GameAds(platform::Engine& engine, platform::LocalAdNetworkSettings settings = {}) {
        platform::SdkSettings::setCurrent(adSettings(settings));
        auto executor = std::make_unique<platform::ManualExecutor>();
        clock = executor.get();
        network = std::make_shared<platform::LocalAdNetwork>(
            settings, std::move(executor), platform::MainThreadDispatcher::shared());
        platform::Sdk::setAds(network);
        platform::MainThreadDispatcher::shared().attach(engine);
    }
    ~GameAds() {
        // What the network reported last reaches the game now, not the next test's game.
        platform::MainThreadDispatcher::shared().drain();
        clock = nullptr;
        network.reset();
        platform::Sdk::setAds(nullptr);
    }
    GameAds(const GameAds&) = delete;
    GameAds& operator=(const GameAds&) = delete;

    void advance(double seconds) { clock->advance(seconds); }

    std::shared_ptr<platform::LocalAdNetwork> network;
    platform::ManualExecutor* clock = nullptr; // owned by the network
};

} // namespace testsupport
