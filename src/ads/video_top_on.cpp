/*
 * Runs the rewarded-video placement: it loads, queries, shows and cleans the ad by a static
 * placement id that is filled on waking, which must therefore come first. Ad removal is not
 * consulted anywhere here, so videos keep working after that purchase. ATCallbackListener logs
 * each event and forwards it to ADManager while that is alive. The close event picks between two
 * manager calls by the SDK's reward flag, and the separate reward event is forwarded on its own.
 */
#include "ads/video_top_on.h"
#include "platform/registry/component_registry.h"

#include "ads/ad_manager.h"
#include "ads/placement_support.h"
#include "data/data_manager.h"
#include "platform/sdk/sdk.h"
#include "platform/sdk/sdk_settings.h"

namespace inkpass {

using platform::Sdk;

void VideoTopOn::awake() {
    // Both ids are static: every instance shares them, and the last one to wake sets them.
    const auto settings = platform::SdkSettings::current();
    mPlacementId_rewardvideo_all = settings.ads.rewardedVideoPlacementId;
    showingScenario = settings.ads.rewardedVideoScenarioId;
}

void VideoTopOn::loadVideo() {
    Sdk::ads().loadRewardedVideo(
        mPlacementId_rewardvideo_all,
        {{"UserId", "test_user_id"}, {"UserExtraData", "test_user_extra_data"}});
    AdDebugAndQueue("load Video ad");
}

// Asks the SDK on either branch, so isReady is fresh on return. With the debug switch on, each
// call also costs a status query and two console lines, which adds up if it is polled.
bool VideoTopOn::IsReady() {
    if (DataManager::Instance()->IsDebug()) {
        testReady();
    } else {
        isReady = Sdk::ads().isRewardedVideoReady(mPlacementId_rewardvideo_all);
    }
    return isReady;
}

// The only writer of adStatus; while the debug switch is off, IsReady leaves that text as it was.
void VideoTopOn::testReady() {
    isReady = Sdk::ads().isRewardedVideoReady(mPlacementId_rewardvideo_all);
    AdConsole(std::string("Developer isReady video....") + AdFlagText(isReady));
    adStatus = Sdk::ads().rewardedVideoStatus(mPlacementId_rewardvideo_all);
    AdConsole("Developer checkAdStatus video...." + adStatus);
}

// Readiness is not checked here; a caller that needs to know asks IsReady before showing.
void VideoTopOn::showVideo() {
    AdConsole("Developer show video....");
    Sdk::ads().showRewardedVideo(mPlacementId_rewardvideo_all,
                                 {{platform::AdMediation::kScenarioKey, showingScenario}});
}

void VideoTopOn::cleanad() {
    AdConsole("Developer cleanad ....");
    Sdk::ads().cleanRewardedVideo(mPlacementId_rewardvideo_all);
}

// Builds an object whose values are themselves JSON texts, not nested objects: each inner object
// is dumped to a string before it is stored. A reader has to parse the value of a key a second
// time.
platform::AdSettings VideoTopOn::addsetting() {
    using Json = platform::AdSettings;
    // Starts as an explicit empty object, so the result is an object from the outset.
    Json extras = Json::object();
    for (const char* network : {"2", "6", "5", "4", "3", "7", "9", "10", "11", "12"}) {
        // These networks have no options, so each gets the two-character text {} instead of being
        // left out.
        extras[network] = Json::object().dump();
    }
    extras["13"] =
        Json{{"orientation", 1}, {"isSoundEnable", true}, {"isBackButtonImmediatelyEnable", false}}
            .dump();
    // Stored as one string holding both flags, so a change to a flag belongs inside the inner
    // object, before the dump.
    extras["14"] = Json{{"enableConfirmationDialog", false}, {"enableResultsDialog", false}}.dump();
    extras["15"] = Json{
        {"requirePermission", true},
        {"orientation", 1},
        {"supportDeepLink", true},
        {"rewardName", "金币"},
        {"rewardCount",
         1}}.dump();
    return extras;
}

// The placement id is not passed on or logged, so ADManager learns that a video loaded but not for
// which placement.
void VideoTopOn::ATCallbackListener::onLoaded(const std::string& /*placementId*/) {
    AdConsole("Developer onRewardedVideoAdLoaded------");
    if (ADManager* manager = LiveAdManager(admg, "video loaded")) {
        manager->RewardedVideoAdLoadedEnd();
    }
}

// Code and message go to the console only; the manager is told of the failure without its cause.
void VideoTopOn::ATCallbackListener::onLoadFailed(const std::string& /*placementId*/,
                                                  const platform::AdError& error) {
    AdConsole("Developer onRewardedVideoAdLoadFail------:code" + error.code +
              "--message:" + error.message);
    if (ADManager* manager = LiveAdManager(admg, "video load failed")) {
        manager->RewardedVideoAdLoadFail();
    }
}

void VideoTopOn::ATCallbackListener::onPlayStarted(const std::string& /*placementId*/,
                                                   const platform::AdCallbackInfo& info) {
    AdConsole("Developer onRewardedVideoAdPlayStart------->" + info.toJsonText());
    if (ADManager* manager = LiveAdManager(admg, "video play started")) {
        manager->RewardedVideoAdPlayStart(AdPlatformOf(info), info.adSourceId);
    }
}

// Reaching the end of the video is not what settles the reward: that is left to the flag in
// onClosed and to onRewarded.
void VideoTopOn::ATCallbackListener::onPlayEnded(const std::string& /*placementId*/,
                                                 const platform::AdCallbackInfo& info) {
    AdConsole("Developer onRewardedVideoAdPlayEnd------->" + info.toJsonText());
    if (ADManager* manager = LiveAdManager(admg, "video play ended")) {
        manager->RewardedVideoAdPlayEnd();
    }
}

void VideoTopOn::ATCallbackListener::onPlayFailed(const std::string& /*placementId*/,
                                                  const platform::AdError& error) {
    AdConsole("Developer onRewardedVideoAdPlayFail------code:" + error.code +
              "---message:" + error.message);
    if (ADManager* manager = LiveAdManager(admg, "video play failed")) {
        manager->RewardedVideoAdPlayFail();
    }
}

void VideoTopOn::ATCallbackListener::onClosed(const std::string& /*placementId*/, bool rewarded,
                                              const platform::AdCallbackInfo& info) {
    AdConsole(std::string("Developer onRewardedVideoAdPlayClosed------isReward:") +
              AdFlagText(rewarded) + "->" + info.toJsonText());
    if (ADManager* manager = LiveAdManager(admg, "video closed")) {
        // The flag comes with the close event itself, so nothing has to be remembered from
        // onPlayEnded or onRewarded and their order does not matter here. A close with true calls
        // showADS_30s_end; one with false calls RewardedVideoAdCloseEarly, even if the video had
        // played to its end. Exactly one of the two runs per close.
        if (rewarded) {
            manager->showADS_30s_end();
        } else {
            manager->RewardedVideoAdCloseEarly();
        }
    }
}

void VideoTopOn::ATCallbackListener::onClicked(const std::string& placementId,
                                               const platform::AdCallbackInfo& info) {
    AdConsole("Developer onRewardVideoAdPlayClicked------->" + info.toJsonText());
    if (ADManager* manager = LiveAdManager(admg, "video clicked")) {
        manager->clickVideoAd(placementId, AdPlatformOf(info), info.adSourceId);
    }
}

// Forwarded apart from the close, so a rewarded view can reach the manager twice: here as
// VideoAdReward and in onClosed as showADS_30s_end. Code that grants something should hang on one
// of them, not both.
void VideoTopOn::ATCallbackListener::onRewarded(const std::string& placementId,
                                                const platform::AdCallbackInfo& info) {
    AdConsole("Developer onReward------->" + info.toJsonText());
    if (ADManager* manager = LiveAdManager(admg, "video rewarded")) {
        manager->VideoAdReward(placementId);
    }
}

void registerVideoTopOn(platform::ComponentRegistry& registry) {
    // The text is the name by which scene files refer to the component, so renaming it means
    // changing those files too.
    registry.add<VideoTopOn>("VideoTopOn");
}

} // namespace inkpass
