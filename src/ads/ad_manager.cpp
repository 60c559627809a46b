/*
 * Connects the game's message centre to the ad and reporting code. On start it subscribes one
 * handler per game message and then brings up the services; each handler turns its message into a
 * report, an ad request or both. With ads removed, a level pass is answered straight away instead
 * of asking for an interstitial. Subscribing and unsubscribing walk the same list, and m_listening
 * records whether there is anything to take back.
 */
#include "ads/ad_manager.h"

#include "ads/ads_removal.h"

#include "ads/banner_top_on.h"
#include "ads/interstitial_top_on.h"
#include "ads/video_top_on.h"
#include "platform/registry/component_registry.h"

#include "data/data_manager.h"
#include "framework/log.h"
#include "framework/msg_center.h"
#include "platform/core/application.h"

#include <type_traits>
#include <utility>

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
    releaseAdListeners();
    SingletonBehaviour<ADManager>::onDestroy();
}

// Fetches the singleton on first use when dmg is still empty, so handlers and reports need not
// check whether start() has run.
DataManager& ADManager::data() {
    if (!dmg) {
        dmg = Singleton<DataManager>::Instance();
    }
    return *dmg;
}

namespace {

/// The message center of a handler's signature.
template <class Handler> struct CenterOf;
// Unpacks the callback's argument types to pick the matching center: Callback<int> gives
// MsgCenter<int>, Callback<> gives MsgCenter<>.
template <class... Args> struct CenterOf<Callback<Args...>> { using type = MsgCenter<Args...>; };

} // namespace

// Handlers are built afresh from `this` and the method on every walk, so none are stored for
// removal. A handler's argument list also selects its center, so it must match the arguments the
// message is broadcast with.
template <class Visit> void ADManager::forEachListener(Visit visit) {
    using Self = ADManager;
    visit(MessageEventType::GameStartSendToAD, Callback<>{this, &Self::OnMsgGameStartSendAD});
    visit(MessageEventType::GameMainJoinNewLevel,
          Callback<int>{this, &Self::OnMsgGameMainJoinNewLevel});
    visit(MessageEventType::GameMainDrawLIneComplete,
          Callback<>{this, &Self::OnMsgGameMainDrawLineComplete});
    visit(MessageEventType::GameMainDrawLineFail,
          Callback<>{this, &Self::OnMsgGameMainDrawLineFail});
    visit(MessageEventType::GameMainPassLevel, Callback<>{this, &Self::OnMsgLevelPass});
    visit(MessageEventType::GameMainClickNextLevelBtn,
          Callback<int>{this, &Self::OnMsgClickNextLevelButton});
    visit(MessageEventType::GamePassLevelSetCount,
          Callback<>{this, &Self::OnMsgGamePassLevelSetCount});
    visit(MessageEventType::GameMainClickLightTipBtn,
          Callback<>{this, &Self::OnMsgClickLightTipBtn});
    visit(MessageEventType::GameMainClickWatchVedioBrush,
          Callback<>{this, &Self::OnMsgClickWatchVideoGetBrush});
    visit(MessageEventType::GameMainClickWatchVedioColor,
          Callback<>{this, &Self::OnMsgClickWatchVideoGetColor});
    visit(MessageEventType::GameAdsRemoved, Callback<>{this, &Self::OnMsgAdsRemoved});
}

void ADManager::addAllLisenter() {
    Log::D(gameObject().name() + " 消息监听注册");
    forEachListener([](MessageEventType type, auto handler) {
        CenterOf<decltype(handler)>::type::AddListener(type, std::move(handler));
    });
    m_listening = true;
}

void ADManager::removeAllLisenter() {
    if (!m_listening) {
        return; // destroyed before its start-up: nothing was registered
    }
    // Cleared before the walk, so a second call returns early.
    m_listening = false;
    forEachListener([](MessageEventType type, const auto& handler) {
        // The handler arrives here as a const reference, which CenterOf has no specialization for;
        // decay_t strips it back to the plain Callback type.
        CenterOf<std::decay_t<decltype(handler)>>::type::RemoveListener(type, handler);
    });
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

// The pass waits for GamePassLevelSetCountReturn, so the branch without an ad has to broadcast it
// itself.
void ADManager::OnMsgGamePassLevelSetCount() {
    if (AdsRemoved()) {
        MsgCenter<>::Broadcast(MessageEventType::GamePassLevelSetCountReturn);
        return;
    }
    showADS_15s();
}

void ADManager::OnMsgAdsRemoved() {
    placement(bannerTopOn, "bannerTopOn").removeBannerAd();
    platform::Screen::clearBannerInset(); // the column grows back at once
    if (m_interstitial.state() == InterstitialFlow::State::Showing) {
        return; // its close answers the pass, and the placement asks for nothing after it
    }
    // Read before the flow is replaced below, since a fresh InterstitialFlow no longer knows that
    // a pass was waiting.
    const bool passWaits = m_interstitial.waiting();
    // Both timers belong to the old flow; left pending, they would fire into the new one.
    cancelInvoke(&ADManager::interstitialRetryDue);
    cancelInvoke(&ADManager::interstitialShowOverdue);
    m_interstitial = InterstitialFlow{};
    isRePlayInterstitialAD = false;
    if (passWaits) {
        // Sent last, so whatever the listeners do in reply meets the flow already reset.
        MsgCenter<>::Broadcast(MessageEventType::GamePassLevelSetCountReturn);
    }
}

void ADManager::OnMsgClickLightTipBtn() {
    trackingIOOnEvent("event_3");
    // The request's own message type goes along, so the result can be matched to the hint, brush
    // or colour that asked.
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

// The quoted names are the keys scene files use, so renaming a member must leave them unchanged.
void registerADManager(platform::ComponentRegistry& registry) {
    registry.add<ADManager>("ADManager")
        .field("bannerTopOn", &ADManager::bannerTopOn)
        .field("interstitialTopOn", &ADManager::interstitialTopOn)
        .field("videoTopOn", &ADManager::videoTopOn);
}

} // namespace inkpass
