#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/sdk/ad_listeners.h"
#include "platform/sdk/ad_mediation.h"

#include <memory>
#include <string>

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

class ADManager;

/// The rewarded-video placement. Its placement and scenario ids come from the SDK settings when
/// the component wakes.
class VideoTopOn : public platform::Behaviour {
public:
    /// Writes every video event to the console and passes them on to ADManager; a close counts
    /// as rewarded only by its own reward flag.
    class ATCallbackListener final : public platform::RewardedVideoAdListener {
    public:
        explicit ATCallbackListener(platform::Ref<ADManager> manager) : admg(manager) {}

        platform::Ref<ADManager> admg;

        void onLoaded(const std::string& placementId) override;
        void onLoadFailed(const std::string& placementId, const platform::AdError& error) override;
        void onPlayStarted(const std::string& placementId,
                           const platform::AdCallbackInfo& info) override;
        void onPlayEnded(const std::string& placementId,
                         const platform::AdCallbackInfo& info) override;
        void onPlayFailed(const std::string& placementId, const platform::AdError& error) override;
        void onClosed(const std::string& placementId, bool rewarded,
                      const platform::AdCallbackInfo& info) override;
        void onClicked(const std::string& placementId,
                       const platform::AdCallbackInfo& info) override;
        void onRewarded(const std::string& placementId,
                        const platform::AdCallbackInfo& info) override;
    };

    static inline std::string mPlacementId_rewardvideo_all;
    static inline std::string showingScenario;

    /// The SDK's last answers for the placement.
    bool isReady = false;
    std::string adStatus;

    void awake() override;

    void loadVideo();
    /// The SDK's answer now: one query, nothing written (the status dump of testReady too
    /// with the debug switch on).
    [[nodiscard]] bool IsReady();
    /// Asks the SDK for readiness and status and writes both to the console.
    void testReady();
    void showVideo();
    void cleanad();
    /// Per-network extras (network id text -> JSON object text); no load passes them.
    [[nodiscard]] static platform::AdSettings addsetting();
};

/// Lets scene files hold VideoTopOn (it has no fields).
void registerVideoTopOn(platform::ComponentRegistry& registry);

} // namespace inkpass
