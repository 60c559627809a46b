#pragma once

#include "platform/sdk/ad_listeners.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace platform {

/// Settings passed with a load or show: a JSON object. Interstitials and rewarded videos take
/// string values; the banner takes the keys below.
using AdSettings = nlohmann::ordered_json;

enum class BannerPosition { Top, Bottom };

/// The ad-mediation SDK: one start, then banner, interstitial and rewarded-video placements.
/// Calls return at once; results arrive later through the listeners, on the SDK's thread.
/// Listeners are held (shared) from `set…Listener` until replaced. The app id and key are
/// credentials: implementations never log or store them.
class AdMediation {
public:
    /// Banner settings: the size record `{"width": px, "height": px, "pixels": true}`.
    static constexpr const char* kBannerSizeKey = "banner_size";
    /// Banner settings: the width (int) an adaptive banner fits to.
    static constexpr const char* kBannerAdaptiveWidthKey = "adaptive_width";
    /// Banner settings: `kOrientationPortrait` or `kOrientationLandscape` (int).
    static constexpr const char* kBannerAdaptiveOrientationKey = "adaptive_orientation";
    static constexpr int kOrientationPortrait = 1;
    static constexpr int kOrientationLandscape = 2;
    /// Show settings: the scenario the impression is counted under.
    static constexpr const char* kScenarioKey = "Scenario";

    virtual ~AdMediation() = default;

    virtual void setDebugLogging(bool on) = 0;
    /// Reports exactly one of success or failure to `listener`, later.
    virtual void start(const std::string& appId, const std::string& appKey,
                       std::shared_ptr<AdStartListener> listener) = 0;

    virtual void setBannerListener(std::shared_ptr<BannerAdListener> listener) = 0;
    virtual void loadBanner(const std::string& placementId, const AdSettings& settings) = 0;
    virtual void showBanner(const std::string& placementId, BannerPosition position) = 0;
    /// Shows a hidden banner again where it was.
    virtual void reshowBanner(const std::string& placementId) = 0;
    virtual void hideBanner(const std::string& placementId) = 0;
    virtual void removeBanner(const std::string& placementId) = 0;

    virtual void setInterstitialListener(std::shared_ptr<InterstitialAdListener> listener) = 0;
    virtual void loadInterstitial(const std::string& placementId, const AdSettings& settings) = 0;
    [[nodiscard]] virtual bool isInterstitialReady(const std::string& placementId) = 0;
    /// A status text for logs (JSON).
    [[nodiscard]] virtual std::string interstitialStatus(const std::string& placementId) = 0;
    virtual void showInterstitial(const std::string& placementId, const AdSettings& settings) = 0;

    virtual void setRewardedVideoListener(std::shared_ptr<RewardedVideoAdListener> listener) = 0;
    virtual void loadRewardedVideo(const std::string& placementId, const AdSettings& settings) = 0;
    [[nodiscard]] virtual bool isRewardedVideoReady(const std::string& placementId) = 0;
    [[nodiscard]] virtual std::string rewardedVideoStatus(const std::string& placementId) = 0;
    virtual void showRewardedVideo(const std::string& placementId, const AdSettings& settings) = 0;
    /// Discards the placement's loaded (or loading) video.
    virtual void cleanRewardedVideo(const std::string& placementId) = 0;
};

} // namespace platform
