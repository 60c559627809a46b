#pragma once

#include "framework/message_event_type.h"
#include "framework/singleton_behaviour.h"
#include "platform/core/clock.h"
#include "platform/sdk/event_data.h"

#include <cstdint>
#include <memory>
#include <string>

namespace inkpass {

class DataManager;

/// Stands between the game and the outside services: listens to the game-flow messages and
/// turns them, and the ad results, into game-analytics and install-tracking reports. Starts
/// both analytics services when first enabled (before its first frame) and removes its
/// listeners when destroyed.
class ADManager : public SingletonBehaviour<ADManager> {
public:
    /// The data singleton, taken at start-up.
    std::shared_ptr<DataManager> dmg;
    /// The request the current or next rewarded video serves; MessageTypeCount means none.
    MessageEventType currentMessageEventType = MessageEventType::MessageTypeCount;

    void start() override;
    void onDestroy() override;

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

    // Message handlers.
    void OnMsgGameStartSendAD();
    void OnMsgGameMainJoinNewLevel(int level);
    void OnMsgGameMainDrawLineComplete();
    void OnMsgGameMainDrawLineFail();
    void OnMsgLevelPass();
    void OnMsgClickNextLevelButton(int level);
    void OnMsgClickLightTipBtn();
    void OnMsgClickWatchVideoGetBrush();
    void OnMsgClickWatchVideoGetColor();

    /// `dmg`, taken now if a report comes before start-up did.
    DataManager& data();
    /// The level text of the level being played (current index + 1).
    [[nodiscard]] std::string currentLevelText();
    void logAndQueue(const std::string& line);

    bool m_listening = false;
};

} // namespace inkpass
