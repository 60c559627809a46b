#include "ads/ad_manager.h"

#include "ads/banner_top_on.h"
#include "ads/interstitial_top_on.h"
#include "ads/video_top_on.h"
#include "platform/registry/component_registry.h"

#include "data/data_manager.h"
#include "framework/log.h"
#include "framework/msg_center.h"

namespace inkpass {

void ADManager::start() {
    dmg = Singleton<DataManager>::Instance();
    addAllLisenter();
    initTalkingData();
    initTrackingIO();
    initTopOn();
}

void ADManager::onDestroy() {
    removeAllLisenter();
    SingletonBehaviour<ADManager>::onDestroy();
}

DataManager& ADManager::data() {
    if (!dmg) {
        dmg = Singleton<DataManager>::Instance();
    }
    return *dmg;
}

void ADManager::addAllLisenter() {
    Log::D(gameObject().name() + " 消息监听注册");
    using Self = ADManager;
    MsgCenter<>::AddListener(MessageEventType::GameStartSendToAD,
                             {this, &Self::OnMsgGameStartSendAD});
    MsgCenter<int>::AddListener(MessageEventType::GameMainJoinNewLevel,
                                {this, &Self::OnMsgGameMainJoinNewLevel});
    MsgCenter<>::AddListener(MessageEventType::GameMainDrawLIneComplete,
                             {this, &Self::OnMsgGameMainDrawLineComplete});
    MsgCenter<>::AddListener(MessageEventType::GameMainDrawLineFail,
                             {this, &Self::OnMsgGameMainDrawLineFail});
    MsgCenter<>::AddListener(MessageEventType::GameMainPassLevel, {this, &Self::OnMsgLevelPass});
    MsgCenter<int>::AddListener(MessageEventType::GameMainClickNextLevelBtn,
                                {this, &Self::OnMsgClickNextLevelButton});
    MsgCenter<>::AddListener(MessageEventType::GamePassLevelSetCount,
                             {this, &Self::OnMsgGamePassLevelSetCount});
    MsgCenter<>::AddListener(MessageEventType::GameMainClickLightTipBtn,
                             {this, &Self::OnMsgClickLightTipBtn});
    MsgCenter<>::AddListener(MessageEventType::GameMainClickWatchVedioBrush,
                             {this, &Self::OnMsgClickWatchVideoGetBrush});
    MsgCenter<>::AddListener(MessageEventType::GameMainClickWatchVedioColor,
                             {this, &Self::OnMsgClickWatchVideoGetColor});
    m_listening = true;
}

void ADManager::removeAllLisenter() {
    if (!m_listening) {
        return; // destroyed before its start-up: nothing was registered
    }
    m_listening = false;
    using Self = ADManager;
    MsgCenter<>::RemoveListener(MessageEventType::GameStartSendToAD,
                                {this, &Self::OnMsgGameStartSendAD});
    MsgCenter<int>::RemoveListener(MessageEventType::GameMainJoinNewLevel,
                                   {this, &Self::OnMsgGameMainJoinNewLevel});
    MsgCenter<>::RemoveListener(MessageEventType::GameMainDrawLIneComplete,
                                {this, &Self::OnMsgGameMainDrawLineComplete});
    MsgCenter<>::RemoveListener(MessageEventType::GameMainDrawLineFail,
                                {this, &Self::OnMsgGameMainDrawLineFail});
    MsgCenter<>::RemoveListener(MessageEventType::GameMainPassLevel, {this, &Self::OnMsgLevelPass});
    MsgCenter<int>::RemoveListener(MessageEventType::GameMainClickNextLevelBtn,
                                   {this, &Self::OnMsgClickNextLevelButton});
    MsgCenter<>::RemoveListener(MessageEventType::GamePassLevelSetCount,
                                {this, &Self::OnMsgGamePassLevelSetCount});
    MsgCenter<>::RemoveListener(MessageEventType::GameMainClickLightTipBtn,
                                {this, &Self::OnMsgClickLightTipBtn});
    MsgCenter<>::RemoveListener(MessageEventType::GameMainClickWatchVedioBrush,
                                {this, &Self::OnMsgClickWatchVideoGetBrush});
    MsgCenter<>::RemoveListener(MessageEventType::GameMainClickWatchVedioColor,
                                {this, &Self::OnMsgClickWatchVideoGetColor});
}

void ADManager::OnMsgGameStartSendAD() {
    startGame_set();
}

void ADManager::OnMsgGameMainJoinNewLevel(int level) {
    joinNewLevel(level);
}

void ADManager::OnMsgGameMainDrawLineComplete() {
    gamePassLevel();
}

void ADManager::OnMsgGameMainDrawLineFail() {
    drawLineFail();
}

void ADManager::OnMsgLevelPass() {
    gamePassLevel();
    trackingIOOnEvent("event_1");
}

void ADManager::OnMsgClickNextLevelButton(int level) {
    clickBtnNextLevel(level);
    trackingIOOnEvent("event_2");
}

void ADManager::OnMsgGamePassLevelSetCount() {
    showADS_15s();
}

void ADManager::OnMsgClickLightTipBtn() {
    trackingIOOnEvent("event_3");
    showADS_30s(MessageEventType::GameMainClickLightTipBtn);
}

void ADManager::OnMsgClickWatchVideoGetBrush() {
    trackingIOOnEvent("event_4");
    showADS_30s(MessageEventType::GameMainClickWatchVedioBrush);
}

void ADManager::OnMsgClickWatchVideoGetColor() {
    trackingIOOnEvent("event_5");
    showADS_30s(MessageEventType::GameMainClickWatchVedioColor);
}

void registerADManager(platform::ComponentRegistry& registry) {
    registry.add<ADManager>("ADManager")
        .field("bannerTopOn", &ADManager::bannerTopOn)
        .field("interstitialTopOn", &ADManager::interstitialTopOn)
        .field("videoTopOn", &ADManager::videoTopOn);
}

} // namespace inkpass
