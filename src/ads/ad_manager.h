#pragma once

#include "ads/banner_top_on.h"
#include "ads/interstitial_flow.h"
#include "ads/interstitial_top_on.h"
#include "ads/retry_backoff.h"
#include "ads/video_top_on.h"
#include "framework/message_event_type.h"
#include "framework/singleton_behaviour.h"
#include "platform/core/clock.h"
#include "platform/core/errors.h"
#include "platform/core/ref.h"
#include "platform/sdk/ad_listeners.h"
#include "platform/sdk/event_data.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

class DataManager;

/// Stands between the game and the outside services. Serves the game's ad requests (an
/// interstitial at a level pass, rewarded videos for the hint, a brush or a colour) through the
/// three placements and answers each with its return message; turns the game-flow messages and
/// the ad results into game-analytics and install-tracking reports. When first enabled (before
/// its first frame) it starts both analytics services and then the ad SDK; it removes its
/// listeners when destroyed. Every SDK callback reaches it on the main thread.
class ADManager : public SingletonBehaviour<ADManager> {
public:
    /// How long a rewarded-video request waits for the SDK to answer a load or a show before it
    /// is given up (the player gets the no-ad notice and the button back).
    static constexpr float kAnswerSeconds = 8.0F;

    /// Answers the ad SDK's start: a success loads the banner, the interstitial and the video.
    class InitListener final : public platform::AdStartListener {
    public:
        explicit InitListener(platform::Ref<ADManager> manager) : m_manager(manager) {}
        void onStartSucceeded() override;
        void onStartFailed(const std::string& message) override;

    private:
        platform::Ref<ADManager> m_manager; // the one that started the SDK
    };

    /// The SDK listeners of the three placements, bound to this ADManager: registered with the
    /// SDK when it starts the SDK, released when it is destroyed.
    struct AdListeners {
        std::shared_ptr<BannerTopOn::BannerCallback> banner;
        std::shared_ptr<InterstitialTopOn::InterstitalCallback> interstitial;
        std::shared_ptr<VideoTopOn::ATCallbackListener> video;
    };

    /// The data singleton, taken at start-up.
    std::shared_ptr<DataManager> dmg;
    // The placements, set in the scene.
    platform::Ref<BannerTopOn> bannerTopOn;
    platform::Ref<InterstitialTopOn> interstitialTopOn;
    platform::Ref<VideoTopOn> videoTopOn;
    /// A video was asked for while none was ready: show the next one that loads.
    bool isRePlayVideo = false;
    /// The same for the interstitial: a pass waits for one not yet being shown (the flow's).
    bool isRePlayInterstitialAD = false;
    /// The request the current or next rewarded video serves; MessageTypeCount means none.
    MessageEventType currentMessageEventType = MessageEventType::MessageTypeCount;

    void start() override;
    void onDestroy() override;

    [[nodiscard]] const AdListeners& adListeners() const { return m_adListeners; }

    // Ad SDK start-up.
    void initTopOn();
    void initTopOnADs();
    void initBanaer();
    void initInterstitial();
    void initVideo();

    // Requests: a rewarded video for one request (50000, 50004, 50006), an interstitial (60005).
    /// Every request is answered: with its return after a rewarded close, otherwise with
    /// GameMainWatchVideoNoReward (and ADVideoPlayFail, the notice, when no video could play).
    void showADS_30s(MessageEventType msgTpye);
    void showADS_15s();

    // Banner results.
    void loadedBannerSuccess();
    void loadedBannerFailed(const std::string& msg);
    void ShowBannerImpress(const std::string& placementId);
    void clickBanner(const std::string& placementId);

    // Rewarded-video results (play start and click are reports, below).
    void RewardedVideoAdLoadedEnd();
    /// Answers a waiting request with the notice; a load nobody waits for fails silently. Either
    /// way the load is asked again after a paced wait (RetryBackoff).
    void RewardedVideoAdLoadFail();
    void RewardedVideoAdPlayEnd();
    void RewardedVideoAdPlayFail();
    /// Closed with the reward: answers the current request and loads the next video.
    void showADS_30s_end();
    /// Closed before the reward: the request ends without it (no notice) and the next video
    /// loads.
    void RewardedVideoAdCloseEarly();
    void VideoAdReward(const std::string& placementId);

    // Interstitial results (shown and clicked are reports, below).
    void InterstitialAdLoadedEnd(const std::string& placementId);
    /// Loads again after a paced wait (RetryBackoff) while a waiting request stays waiting.
    void InterstitialAdLoadFail();
    /// Refused while another full-screen ad is up: shown once that ad closes; otherwise tried
    /// again after a paced wait.
    void InterstitialAdClose();
    void InterstitialAdFailedToShow();

    // Service start-up.
    void initTalkingData();
    void initTrackingIO();

    // One report each, passed on unchanged.
    void talkingDataOnEvent(const std::string& actionID, const platform::EventData& dic);
    void trackingIOOnEvent(const std::string& eventName);
    void trackingIoSetTrackAdShow(const std::string& adPlatform, const std::string& adId,
                                  bool playSuccess);
    void trackingIoSetTrackAdClick(const std::string& adPlatform, const std::string& adId);
    void setTrackAppDuration(std::int64_t druation);

    /// Registers this device once (then logs in); a start after the registration sends
    /// neither.
    void lineBackRegisterByTackingIO();
    void lineBackLoginByTackingIO();

    /// The level number padded with zeros to four characters: 7 is "0007", 12345 stays.
    [[nodiscard]] static std::string levelToString0000(int level);
    /// A play period in whole seconds, to both services.
    void SetTimeLine(std::int64_t timeLine);
    /// The screen's active time from `from` to `to`, rounded to whole seconds (halves to even),
    /// through the instance's SetTimeLine; while the game quits, when the instance is gone,
    /// straight to the services (no new instance is made then).
    static void ReportTimeLine(const platform::DateTime& from, const platform::DateTime& to);
    /// The same for a span already measured; a negative one (a wall clock stepped back) is
    /// reported as 0.
    static void ReportTimeLine(double seconds);

    // Game-flow reports.
    void startGame_set();
    void joinNewLevel(int level);
    void gamePassLevel();
    void drawLineFail();
    void clickBtnNextLevel(int level);

    // Ad result reports; which video is meant comes from currentMessageEventType.
    void RewardedVideoAdPlayStart(const std::string& adPlatform, const std::string& adId);
    void clickVideoAd(const std::string& placementId, const std::string& adPlatform,
                      const std::string& adId);
    void clickWatchVideoPlayFailByTips();
    void clickWatchVideoPlayFailByBrush();
    void clickWatchVideoPlayFailByColor();
    void clickLightTipBtnEnd();
    void clickWatchVideoGetBrushEnd();
    void clickWatchVideoGetColorEnd();
    void InterstitialAdShow(const std::string& placementId, const std::string& adPlatform,
                            const std::string& adId);
    void InterstitialAdClick(const std::string& placementId, const std::string& adPlatform,
                             const std::string& adId);

private:
    void addAllLisenter();
    void removeAllLisenter();
    /// Gives the SDK this ADManager's three listeners (each handed over to the main thread).
    void registerAdListeners();
    /// Takes them back, unless a later ADManager has put its own in since.
    void releaseAdListeners();
    /// Gives `visit` each (message, handler) pair ADManager listens to, in registration
    /// order: registering and removing walk this one list, so they always pair.
    template <class Visit> void forEachListener(Visit visit);

    // Message handlers.
    void OnMsgGameStartSendAD();
    void OnMsgGameMainJoinNewLevel(int level);
    void OnMsgGameMainDrawLineComplete();
    void OnMsgGameMainDrawLineFail();
    void OnMsgLevelPass();
    void OnMsgClickNextLevelButton(int level);
    void OnMsgGamePassLevelSetCount();
    void OnMsgClickLightTipBtn();
    void OnMsgClickWatchVideoGetBrush();
    void OnMsgClickWatchVideoGetColor();
    /// The player bought the removal of ads: the banner goes now, and a pass that waits for an
    /// interstitial celebrates at once.
    void OnMsgAdsRemoved();

    /// `dmg`, taken now if a report comes before start-up did.
    DataManager& data();
    /// The level text of the level being played (current index + 1).
    [[nodiscard]] std::string currentLevelText();
    void logAndQueue(const std::string& line);
    /// The placement a scene reference names; a missing one ends the calling callback.
    template <class T> T& placement(const platform::Ref<T>& ref, const char* field);
    /// Does what the interstitial's flow decided.
    void runInterstitial(InterstitialFlow::Step step);
    void interstitialRetryDue();
    void interstitialShowOverdue();
    /// A rewarded video is being shown or played.
    [[nodiscard]] bool fullScreenAdUp() const;
    /// The rewarded video is off the screen: an interstitial waiting for it shows now.
    void videoOffScreen();

    /// Where the current rewarded-video request stands.
    enum class VideoStep { Idle, Loading, Showing, Playing };
    void showRequestedVideo();
    /// The SDK has `kAnswerSeconds` from now to answer the request's load or show.
    void awaitVideoAnswer();
    void videoAnswerOverdue();
    /// Ends the current request without its reward; `noAd` also shows the notice.
    void endVideoRequest(bool noAd);
    /// A late answer to a load or show that was given up: true (and a warning) if it is one.
    bool droppedLate(bool& gaveUp, const char* answer);
    void scheduleVideoLoad();
    void retryVideoLoad();

    bool m_listening = false;
    InterstitialFlow m_interstitial;
    AdListeners m_adListeners;
    std::weak_ptr<platform::AdMediation> m_listenedSdk; // the SDK that holds them
    /// The ADManager whose listeners the SDK holds now.
    static inline platform::Ref<ADManager> sAdListenersOwner;
    RetryBackoff m_videoLoadRetry; // reset by a loaded video
    VideoStep m_videoStep = VideoStep::Idle;
    bool m_gaveUpVideoLoad = false; // its answer, if it ever comes, serves nobody
    bool m_gaveUpVideoShow = false;
};

template <class T> T& ADManager::placement(const platform::Ref<T>& ref, const char* field) {
    if (T* target = ref.get()) {
        return *target;
    }
    throw platform::NullReferenceError(gameObject().name() + ": ADManager." + field +
                                       " is not set in the scene");
}

/// Scene-file fields of ADManager: bannerTopOn, interstitialTopOn, videoTopOn.
void registerADManager(platform::ComponentRegistry& registry);

} // namespace inkpass
