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
/// the component wakes.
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

    /// The SDK's last answers for the placement.
    bool isReady = false;
    std::string adStatus;

    void awake() override;

    void LoadInterstitialAD();
    /// The SDK's answer now: one query, nothing written (the status dump of testReady too
    /// with the debug switch on).
    [[nodiscard]] bool IsReady();
    /// Asks the SDK for readiness and status and writes both to the console.
    void testReady();
    void showInterstitialAd();
};

/// Lets scene files hold InterstitialTopOn (it has no fields).
void registerInterstitialTopOn(platform::ComponentRegistry& registry);

} // namespace inkpass
