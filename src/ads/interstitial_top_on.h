#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/sdk/ad_listeners.h"

#include <memory>
#include <string>

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

class ADManager;

/// The interstitial placement. Its placement and scenario ids come from the SDK settings when
/// the component starts.
class InterstitialTopOn : public platform::Behaviour {
public:
    /// Writes every interstitial event to the console and passes the ones that matter to
    /// ADManager.
    class InterstitalCallback final : public platform::InterstitialAdListener {
    public:
        explicit InterstitalCallback(platform::Ref<ADManager> manager) : admg(manager) {}

        platform::Ref<ADManager> admg;

        void onLoaded(const std::string& placementId) override;
        void onLoadFailed(const std::string& placementId, const platform::AdError& error) override;
        void onShown(const std::string& placementId, const platform::AdCallbackInfo& info) override;
        void onClicked(const std::string& placementId,
                       const platform::AdCallbackInfo& info) override;
        void onClosed(const std::string& placementId,
                      const platform::AdCallbackInfo& info) override;
        void onShowFailed(const std::string& placementId) override;
        void onVideoStarted(const std::string& placementId,
                            const platform::AdCallbackInfo& info) override;
        void onVideoEnded(const std::string& placementId,
                          const platform::AdCallbackInfo& info) override;
        void onVideoFailed(const std::string& placementId, const platform::AdError& error) override;
    };

    static inline std::string mPlacementId_interstitial_all;
    static inline std::string showingScenario;
    /// Made on the first load and registered with the SDK for the rest of the process.
    static inline std::shared_ptr<InterstitalCallback> callback;

    /// The SDK's last answers for the placement.
    bool isReady = false;
    std::string adStatus;

    void start() override;

    void LoadInterstitialAD();
    /// Asks the SDK afresh on every read (and logs the answers).
    [[nodiscard]] bool IsReady();
    void testReady();
    void showInterstitialAd();
};

/// Lets scene files hold InterstitialTopOn (it has no fields).
void registerInterstitialTopOn(platform::ComponentRegistry& registry);

} // namespace inkpass
