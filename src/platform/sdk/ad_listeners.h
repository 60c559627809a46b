#pragma once

#include "platform/sdk/ad_callback_info.h"

#include <string>

namespace platform {

// Listeners of the ad-mediation SDK. An SDK calls them from its own thread, as real SDKs do:
// wrap them with `onMainThread` (main_thread_ad_listeners.h) before touching game state.

/// The result of `AdMediation::start`: exactly one of the two, once.
class AdStartListener {
public:
    virtual ~AdStartListener() = default;
    virtual void onStartSucceeded() = 0;
    virtual void onStartFailed(const std::string& message) = 0;
};

class BannerAdListener {
public:
    virtual ~BannerAdListener() = default;
    virtual void onLoaded(const std::string& placementId) = 0;
    virtual void onLoadFailed(const std::string& placementId, const AdError& error) = 0;
    virtual void onImpression(const std::string& placementId, const AdCallbackInfo& info) = 0;
    virtual void onClicked(const std::string& placementId, const AdCallbackInfo& info) = 0;
    virtual void onAutoRefreshed(const std::string& placementId, const AdCallbackInfo& info) = 0;
    virtual void onAutoRefreshFailed(const std::string& placementId, const AdError& error) = 0;
    virtual void onClosed(const std::string& placementId) = 0;
    virtual void onCloseButtonTapped(const std::string& placementId,
                                     const AdCallbackInfo& info) = 0;
};

class InterstitialAdListener {
public:
    virtual ~InterstitialAdListener() = default;
    virtual void onLoaded(const std::string& placementId) = 0;
    virtual void onLoadFailed(const std::string& placementId, const AdError& error) = 0;
    virtual void onShown(const std::string& placementId, const AdCallbackInfo& info) = 0;
    virtual void onClicked(const std::string& placementId, const AdCallbackInfo& info) = 0;
    virtual void onClosed(const std::string& placementId, const AdCallbackInfo& info) = 0;
    virtual void onShowFailed(const std::string& placementId) = 0;
    /// For interstitials that are videos; a still interstitial reports none of these three.
    virtual void onVideoStarted(const std::string& placementId, const AdCallbackInfo& info) = 0;
    virtual void onVideoEnded(const std::string& placementId, const AdCallbackInfo& info) = 0;
    virtual void onVideoFailed(const std::string& placementId, const AdError& error) = 0;
};

class RewardedVideoAdListener {
public:
    virtual ~RewardedVideoAdListener() = default;
    virtual void onLoaded(const std::string& placementId) = 0;
    virtual void onLoadFailed(const std::string& placementId, const AdError& error) = 0;
    virtual void onPlayStarted(const std::string& placementId, const AdCallbackInfo& info) = 0;
    virtual void onPlayEnded(const std::string& placementId, const AdCallbackInfo& info) = 0;
    virtual void onPlayFailed(const std::string& placementId, const AdError& error) = 0;
    /// `rewarded`: whether the player earned the reward (watched to the end).
    virtual void onClosed(const std::string& placementId, bool rewarded,
                          const AdCallbackInfo& info) = 0;
    virtual void onClicked(const std::string& placementId, const AdCallbackInfo& info) = 0;
    /// The reward was earned; sent before `onClosed`, which carries the same decision.
    virtual void onRewarded(const std::string& placementId, const AdCallbackInfo& info) = 0;
};

} // namespace platform
