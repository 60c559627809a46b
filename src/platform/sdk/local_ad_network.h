#pragma once

#include "platform/core/trace.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/sdk/local_ad_network_settings.h"
#include "platform/sdk/sdk_executor.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <utility>

namespace platform {

class MainThreadDispatcher;

enum class AdFormat { Banner, Interstitial, RewardedVideo };

/// The desktop ad-mediation SDK: a local network that fills loads after a set latency, shows
/// ads as overlays that the player closes (or that close themselves, `autoClose`), and fails on
/// demand (settings). Every listener call comes from its executor's thread, as a real SDK's
/// would; its `ad` trace lines and logs go to the main thread through `dispatcher`.
///
/// A rewarded video earns its reward when its countdown ends (then play-ended and rewarded are
/// reported); closing it earlier reports closed without the reward. One full-screen ad shows at
/// a time. The executor is destroyed first, so no task outlives the network; `dispatcher` must
/// outlive it.
class LocalAdNetwork final : public AdMediation {
public:
    /// Network id in the callback info of every ad this network serves.
    static constexpr int kNetworkId = 35;

    LocalAdNetwork(LocalAdNetworkSettings settings, std::unique_ptr<SdkExecutor> executor,
                   MainThreadDispatcher& dispatcher);
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    void setDebugLogging(bool on) override;
    void start(const std::string& appId, const std::string& appKey,
               std::shared_ptr<AdStartListener> listener) override;

    void setBannerListener(std::shared_ptr<BannerAdListener> listener) override;
    void loadBanner(const std::string& placementId, const AdSettings& settings) override;
    void showBanner(const std::string& placementId, BannerPosition position) override;
    void reshowBanner(const std::string& placementId) override;
    void hideBanner(const std::string& placementId) override;
    void removeBanner(const std::string& placementId) override;

    void setInterstitialListener(std::shared_ptr<InterstitialAdListener> listener) override;
    void loadInterstitial(const std::string& placementId, const AdSettings& settings) override;
    [[nodiscard]] bool isInterstitialReady(const std::string& placementId) override;
    [[nodiscard]] std::string interstitialStatus(const std::string& placementId) override;
    void showInterstitial(const std::string& placementId, const AdSettings& settings) override;

    void setRewardedVideoListener(std::shared_ptr<RewardedVideoAdListener> listener) override;
    void loadRewardedVideo(const std::string& placementId, const AdSettings& settings) override;
    [[nodiscard]] bool isRewardedVideoReady(const std::string& placementId) override;
    [[nodiscard]] std::string rewardedVideoStatus(const std::string& placementId) override;
    void showRewardedVideo(const std::string& placementId, const AdSettings& settings) override;
    void cleanRewardedVideo(const std::string& placementId) override;

    // What the overlays draw and what the player does to it (any thread).

    struct BannerView {
        std::string placementId;
        int width = 0;  ///< pixels, from the load's size record
        int height = 0; ///< pixels
        BannerPosition position = BannerPosition::Bottom;
    };
    struct FullScreenView {
        AdFormat format = AdFormat::Interstitial;
        std::string placementId;
        /// Rewarded video: seconds of countdown left (0 once the reward is earned).
        double secondsLeft = 0.0;
        bool rewardEarned = false;
    };
    /// The banner on screen, if one is shown and not hidden.
    [[nodiscard]] std::optional<BannerView> visibleBanner() const;
    /// The full-screen ad on screen, if any.
    [[nodiscard]] std::optional<FullScreenView> fullScreenAd() const;
    /// The close button of the full-screen ad: closes it (with the reward only once earned).
    void tapClose();
    /// A tap on the full-screen ad's body: reports a click.
    void tapFullScreenAd();
    /// A tap on the banner: reports a click.
    void tapBanner();

    [[nodiscard]] const LocalAdNetworkSettings& settings() const { return m_settings; }

private:
    struct Placement {
        bool loading = false;
        bool ready = false;
        bool showing = false;
        bool visible = false;         // banner: shown and not hidden
        std::uint64_t generation = 0; // bumped by clean/remove: pending loads are dropped
        AdCallbackInfo info;          // of the loaded, then the showing, ad
        double shownAt = 0.0;
        bool rewardEarned = false;
        int width = 0;
        int height = 0;
        BannerPosition position = BannerPosition::Bottom;
    };
    using Key = std::pair<AdFormat, std::string>;

    Placement& placementLocked(AdFormat format, const std::string& placementId);
    [[nodiscard]] AdFailure failureOf(AdFormat format) const;
    void load(AdFormat format, const std::string& placementId, const AdSettings& settings);
    void finishLoad(AdFormat format, const std::string& placementId, std::uint64_t generation);
    void showFullScreen(AdFormat format, const std::string& placementId,
                        const AdSettings& settings);
    void endCountdown(const std::string& placementId, const std::string& showId);
    void closeFullScreen(const std::string& expectedShowId);
    [[nodiscard]] bool readyOf(AdFormat format, const std::string& placementId, const char* op);
    [[nodiscard]] std::string statusOf(AdFormat format, const std::string& placementId);

    /// A trace line of a call or callback: written now on the main thread, else posted there.
    void trace(Trace::Fields fields);
    /// A log line from any thread (posted to the main thread when needed).
    void log(std::string line, bool warning);
    /// The one way a callback goes out: the listener of that interface is copied under the
    /// lock, then (outside it) the callback is logged in debug mode, traced and made with
    /// `call`; an exception from the listener is logged.
    template <class Listener, class Call> void deliver(Trace::Fields fields, Call call);
    /// The field that holds the listener of that interface (the lock held).
    template <class Listener> std::shared_ptr<Listener>& slotOf();
    template <class Listener> void setListener(std::shared_ptr<Listener> listener);
    void deliverClick(AdFormat format, const std::string& placementId, const AdCallbackInfo& info);

    const LocalAdNetworkSettings m_settings;
    MainThreadDispatcher& m_dispatcher;

    mutable std::mutex m_mutex;
    bool m_debug = false;
    bool m_started = false;
    std::shared_ptr<AdStartListener> m_startListener;
    std::shared_ptr<BannerAdListener> m_bannerListener;
    std::shared_ptr<InterstitialAdListener> m_interstitialListener;
    std::shared_ptr<RewardedVideoAdListener> m_videoListener;
    std::map<Key, Placement> m_placements;
    std::optional<Key> m_fullScreen;
    std::mt19937 m_random;
    std::uint64_t m_adCounter = 0;

    // Last: destroyed first, so no task runs on a half-destroyed network.
    std::unique_ptr<SdkExecutor> m_executor;
};

} // namespace platform
