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

/// The banner placement: loads a banner as wide as the screen and shows it at the bottom.
/// Its placement id comes from the SDK settings when the component wakes.
class BannerTopOn : public platform::Behaviour {
public:
    static constexpr int kBannerHeightPixels = 150;

    /// Writes every banner event to the console and passes loads and failures on to ADManager.
    class BannerCallback final : public platform::BannerAdListener {
    public:
        explicit BannerCallback(platform::Ref<ADManager> manager) : admg(manager) {}

        platform::Ref<ADManager> admg;

        void onLoaded(const std::string& placementId) override;
        void onLoadFailed(const std::string& placementId, const platform::AdError& error) override;
        void onImpression(const std::string& placementId,
                          const platform::AdCallbackInfo& info) override;
        void onClicked(const std::string& placementId,
                       const platform::AdCallbackInfo& info) override;
        void onAutoRefreshed(const std::string& placementId,
                             const platform::AdCallbackInfo& info) override;
        void onAutoRefreshFailed(const std::string& placementId,
                                 const platform::AdError& error) override;
        void onClosed(const std::string& placementId) override;
        void onCloseButtonTapped(const std::string& placementId,
                                 const platform::AdCallbackInfo& info) override;
    };

    static inline std::string mPlacementId_native_all;

    /// Screen width in pixels when the component started; 0 before.
    int screenWidth = 0;

    /// Also reserves the banner's strip (Screen::reserveBannerInset) before anything is laid
    /// out, so the layout does not jump when the banner arrives; a failed start or load gives
    /// it back (ADManager).
    void awake() override;
    void start() override;

    void LoadBannerAD();
    void showBannerAD();
    void reshowBannerAd();
    void hideBannerAd();
    void removeBannerAd();
};

/// Lets scene files hold BannerTopOn (it has no fields).
void registerBannerTopOn(platform::ComponentRegistry& registry);

} // namespace inkpass
