/*
 * Turns what happens in the game and in its ads into reports for two services, analytics and
 * tracking, both reached through Sdk. Game events pass through talkingDataOnEvent, which also
 * notes the event's name in the data log, while thin wrappers call the tracking service directly.
 * The start of a rewarded video and the showing of an interstitial do more than report: they also
 * move the ad state and cancel the deadline set for the SDK's answer. Play time is reported
 * through the live manager when there is one, and straight to the services once the game is
 * quitting.
 */
#include "ads/ad_manager.h"

#include "data/data_manager.h"
#include "framework/log.h"
#include "platform/core/application.h"
#include "platform/sdk/permissions.h"
#include "platform/sdk/sdk.h"
#include "platform/sdk/sdk_settings.h"

#include <algorithm>
#include <cmath>

namespace inkpass {
namespace {

using platform::EventData;
using platform::Sdk;

// Asked for unconditionally, answers not awaited: the services work with what they get.
constexpr const char* kPermissions[] = {
    "android.permission.INTERNET",
    "android.permission.ACCESS_NETWORK_STATE",
    "android.permission.ACCESS_WIFI_STATE",
    "android.permission.READ_PHONE_STATE",
    "android.permission.WRITE_EXTERNAL_STORAGE",
    "android.permission.READ_EXTERNAL_STORAGE",
};

} // namespace

void ADManager::logAndQueue(const std::string& line) {
    Log::D(line);
    data().AddLog(line);
}

void ADManager::initTalkingData() {
    for (const char* permission : kPermissions) {
        platform::Permissions::request(permission);
    }
    logAndQueue("TalkingData SDK  init begin ");
    const platform::SdkSettings settings = platform::SdkSettings::current();
    Sdk::analytics().start(settings.analytics.gameAnalyticsAppId, platform::Application::version());
    // The device id doubles as the account, so analytics and tracking both know the player by
    // their SDK's device id.
    Sdk::analytics().setAccount(Sdk::analytics().deviceId());
    logAndQueue("TalkingData SDK  init completed ");
}

void ADManager::initTrackingIO() {
    logAndQueue("Tracking SDK  init begin ");
    const platform::SdkSettings settings = platform::SdkSettings::current();
    Sdk::tracking().init(settings.analytics.installTrackingAppKey,
                         settings.analytics.installTrackingChannelId);
    logAndQueue("Tracking SDK  init completed ");
    // A new player goes through registration, which continues to the login itself; anyone else
    // only logs in.
    if (data().IsNewPlayer()) {
        lineBackRegisterByTackingIO();
    } else {
        lineBackLoginByTackingIO();
    }
}

void ADManager::lineBackRegisterByTackingIO() {
    if (data().playerData.registerTackingIO) {
        return;
    }
    Sdk::tracking().registerAccount(Sdk::tracking().deviceId());
    // Marks the registration as done, so that a later call stops at the check above and the
    // account is not registered twice.
    data().SetRegisterTackingIO();
    lineBackLoginByTackingIO();
}

void ADManager::lineBackLoginByTackingIO() {
    Sdk::tracking().login(Sdk::tracking().deviceId());
}

// The data log gets only the event's name. The key and value pairs are turned into text for the
// console in debug mode alone, and the service receives them unformatted either way.
void ADManager::talkingDataOnEvent(const std::string& actionID, const EventData& dic) {
    data().AddLog(actionID);
    if (data().IsDebug()) {
        Log::D("Once TalkingData Event info out : ", Log::Black);
        for (const EventData::Entry& entry : dic) {
            Log::D(actionID + "=> " + entry.key + ":" + EventData::toText(entry.value));
        }
    }
    Sdk::analytics().onEvent(actionID, dic);
}

void ADManager::trackingIOOnEvent(const std::string& eventName) {
    Sdk::tracking().event(eventName);
}

void ADManager::trackingIoSetTrackAdShow(const std::string& adPlatform, const std::string& adId,
                                         bool playSuccess) {
    Sdk::tracking().adShow(adPlatform, adId, playSuccess);
}

void ADManager::trackingIoSetTrackAdClick(const std::string& adPlatform, const std::string& adId) {
    Sdk::tracking().adClick(adPlatform, adId);
}

void ADManager::setTrackAppDuration(std::int64_t druation) {
    Sdk::tracking().appDuration(druation);
}

// Pads to at least four characters, so that level keys have the same width up to 9999: 7 becomes
// "0007", 42 becomes "0042", and 12345 stays as it is.
std::string ADManager::levelToString0000(int level) {
    // Negative numbers take the first branch too: -5 is "000-5".
    const std::string digits = std::to_string(level);
    if (level < 10) {
        return "000" + digits;
    }
    if (level < 100) {
        return "00" + digits;
    }
    if (level < 1000) {
        return "0" + digits;
    }
    return digits;
}

std::string ADManager::currentLevelText() {
    // The stored level counts from zero and the reports from one: a CurrentLevel() of 0 is
    // reported as "0001".
    return levelToString0000(data().CurrentLevel() + 1);
}

void ADManager::ReportTimeLine(const platform::DateTime& from, const platform::DateTime& to) {
    ReportTimeLine(platform::Clock::secondsBetween(from, to));
}

void ADManager::ReportTimeLine(double span) {
    // A negative span counts as zero. Halves go to the even neighbour in the default rounding
    // mode, so 2.5 gives 2 and 3.5 gives 4.
    const auto seconds = static_cast<std::int64_t>(std::nearbyint(std::max(span, 0.0)));
    // Once the game quits, the instance is gone and must not be made again (the screens report
    // while they are torn down): the period then goes to the services directly.
    ADManager* ads = Existing();
    if (ads == nullptr && !IsApplicationQuit()) {
        ads = Instance();
    }
    if (ads != nullptr) {
        ads->SetTimeLine(seconds);
        return;
    }
    // The same two reports as SetTimeLine makes, without its data log lines. A change to the event
    // or its key there has to be made here too.
    Log::D("time: " + std::to_string(seconds));
    Sdk::analytics().onEvent("level", {{"linetime", seconds}});
    Sdk::tracking().appDuration(seconds);
}

// Leaves two lines in the data log: for 90 seconds, "level" from talkingDataOnEvent and then
// "time: 90".
void ADManager::SetTimeLine(std::int64_t timeLine) {
    const std::string line = "time: " + std::to_string(timeLine);
    Log::D(line);
    talkingDataOnEvent("level", {{"linetime", timeLine}});
    setTrackAppDuration(timeLine);
    data().AddLog(line);
}

void ADManager::startGame_set() {
    talkingDataOnEvent("GameStart", {{"level", currentLevelText()}});
}

void ADManager::joinNewLevel(int level) {
    // The level is the key and the step is the value, so level 12 sends {"0012": "enter"}. The
    // number is used as given, without the +1 of currentLevelText.
    talkingDataOnEvent("level", {{levelToString0000(level), "enter"}});
}

void ADManager::gamePassLevel() {
    // Reads the level at the moment of the call, so this has to run before the stored level moves
    // on, or the next level is reported as complete.
    talkingDataOnEvent("level", {{currentLevelText(), "complete"}});
}

void ADManager::drawLineFail() {
    talkingDataOnEvent("level", {{currentLevelText(), "fail"}});
}

void ADManager::clickBtnNextLevel(int level) {
    talkingDataOnEvent("level", {{levelToString0000(level), "next"}});
}

void ADManager::RewardedVideoAdPlayStart(const std::string& adPlatform, const std::string& adId) {
    // The flag is read here but not cleared: the close, reward or failure that ends this show
    // still needs it to be dropped.
    if (m_gaveUpVideoShow) {
        Log::W("Rewarded video started after its request was given up; it serves none", this);
    } else if (m_videoStep == VideoStep::Showing) {
        m_videoStep = VideoStep::Playing; // the player decides from here: no deadline
        cancelInvoke(&ADManager::videoAnswerOverdue);
    }
    // The pending request decides which button the play is counted for, and "total" counts it once
    // more across the buttons.
    switch (currentMessageEventType) {
    case MessageEventType::GameMainClickLightTipBtn:
        talkingDataOnEvent("AD", {{"tips", "play"}, {"total", "play"}});
        // A tip is also counted against the level it was asked on: a stored level of 4 sends
        // {"0005": "tips"}.
        talkingDataOnEvent("level", {{currentLevelText(), "tips"}});
        break;
    case MessageEventType::GameMainClickWatchVedioBrush:
        talkingDataOnEvent("AD", {{"pen", "play"}, {"total", "play"}});
        break;
    case MessageEventType::GameMainClickWatchVedioColor:
        talkingDataOnEvent("AD", {{"color", "play"}, {"total", "play"}});
        break;
    default:
        break; // a video nobody asked for: only the impression
    }
    trackingIoSetTrackAdShow(adPlatform, adId, true);
}

void ADManager::clickVideoAd(const std::string& placementId, const std::string& adPlatform,
                             const std::string& adId) {
    talkingDataOnEvent("AD", {{"click", placementId}});
    trackingIoSetTrackAdClick(adPlatform, adId);
}

void ADManager::clickWatchVideoPlayFailByTips() {
    // Failures are counted for the button only; unlike "play" and "over", they add nothing to
    // "total".
    talkingDataOnEvent("AD", {{"tips", "fail"}});
}

void ADManager::clickWatchVideoPlayFailByBrush() {
    talkingDataOnEvent("AD", {{"pen", "fail"}});
}

void ADManager::clickWatchVideoPlayFailByColor() {
    talkingDataOnEvent("AD", {{"color", "fail"}});
}

void ADManager::clickLightTipBtnEnd() {
    talkingDataOnEvent("AD", {{"tips", "over"}, {"total", "over"}});
}

void ADManager::clickWatchVideoGetBrushEnd() {
    talkingDataOnEvent("AD", {{"pen", "over"}, {"total", "over"}});
}

void ADManager::clickWatchVideoGetColorEnd() {
    talkingDataOnEvent("AD", {{"color", "over"}, {"total", "over"}});
}

void ADManager::InterstitialAdShow(const std::string& /*placementId*/,
                                   const std::string& adPlatform, const std::string& adId) {
    // The SDK has answered, so the deadline goes before the flow is told; left running, it would
    // report a show that did appear as overdue.
    cancelInvoke(&ADManager::interstitialShowOverdue);
    runInterstitial(m_interstitial.shown());
    talkingDataOnEvent("AD", {{"total", "interstitial"}});
    trackingIoSetTrackAdShow(adPlatform, adId, true);
}

void ADManager::InterstitialAdClick(const std::string& /*placementId*/,
                                    const std::string& adPlatform, const std::string& adId) {
    // Goes to tracking only, whereas clickVideoAd also sends an analytics event.
    trackingIoSetTrackAdClick(adPlatform, adId);
}

} // namespace inkpass
