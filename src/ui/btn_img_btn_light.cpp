/*
 * A hint button ruled by one flag, isClick: while it is set, update blinks two pictures and starts
 * a scale pulse at intervals. A click clears the flag, puts the button at rest and broadcasts the
 * hint request. Being enabled again, or a message that the request brought no reward, sets it
 * again.
 */
#include "ui/btn_img_btn_light.h"
#include "platform/registry/component_registry.h"

#include "audio/sound_manager.h"
#include "framework/msg_center.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "ui/ui_game_main.h"

#include <utility>

namespace inkpass {

void BtnImgBtnLight::start() {
    imgBG = gameObject().getComponent<platform::Image>();
    findUIGameMain(uiGameMain);
    MsgCenter<int>::AddListener(MessageEventType::GameMainWatchVideoNoReward,
                                {this, &BtnImgBtnLight::onVideoNoReward});
    m_listening = true;
}

void BtnImgBtnLight::onDestroy() {
    // Reads and clears the flag in one step; a button destroyed before its start has no listener
    // to remove.
    if (std::exchange(m_listening, false)) {
        MsgCenter<int>::RemoveListener(MessageEventType::GameMainWatchVideoNoReward,
                                       {this, &BtnImgBtnLight::onVideoNoReward});
    }
}

void BtnImgBtnLight::onVideoNoReward(int request) {
    // The message carries the type of the request that failed, so failures of other video requests
    // leave this button as it is.
    if (request == static_cast<int>(MessageEventType::GameMainClickLightTipBtn)) {
        isClick = true;
    }
}

void BtnImgBtnLight::onEnable() {
    isClick = true;
    // Shown again (the next level): blink and pulse from the start.
    waitTime = 0.0F;
    scaleWaitTime = 0.0F;
    isImageState = true;
    // start fills imgBG, so an enable that comes before it may find none.
    if (imgBG && img1) {
        imgBG->setSprite(img1);
    }
}

void BtnImgBtnLight::update() {
    if (!isClick) {
        return; // used this level: nothing to call attention to
    }
    blinkStep(waitTime, waitTimeMax, isImageState, imgBG.get(), img1, img2);
    scaleWaitTime += platform::Time::deltaTime();
    if (scaleWaitTime >= scaleWaitTimeMax) {
        // The overshoot is dropped: at 10.02 s with a limit of 10 the count restarts from 0, not
        // 0.02.
        scaleWaitTime = 0.0F;
        pulse();
    }
    // Asks to be woken when the next pulse is due, such as 7 s from now when 3 of 10 have passed.
    platform::Time::wakeAfter(scaleWaitTimeMax - scaleWaitTime);
}

void BtnImgBtnLight::onDisable() {
    // A pulse must not keep writing the scale of a hidden button, which the HUD resets.
    m_pulse.kill();
}

void BtnImgBtnLight::pulse() {
    // The callback may run after the button is gone, so it holds a Ref and checks it. By default
    // the scale grows to 1.15 in 0.3 s, then returns to 1 in 0.1 s; m_pulse takes over the second
    // tween so that a kill stops either half.
    platform::Ref<BtnImgBtnLight> self(this);
    m_pulse = platform::doScale(transform(), big, bigTime).onComplete([self] {
        if (BtnImgBtnLight* live = self.get()) {
            live->m_pulse = platform::doScale(live->transform(), 1.0F, live->smallTime);
        }
    });
}

void BtnImgBtnLight::settle() {
    // A pulse cut short would leave the button enlarged, hence the reset to 1.
    if (m_pulse.isActive()) {
        m_pulse.kill();
        transform().setLocalScale({1.0F, 1.0F, 1.0F});
    }
    if (imgBG && img1) {
        imgBG->setSprite(img1);
    }
    isImageState = true;
}

void BtnImgBtnLight::onPointerClick(platform::PointerEventData& /*eventData*/) {
    if (!isClick) {
        return;
    }
    // Cleared before the broadcast: if a listener reports no reward during it, the re-arming must
    // not be overwritten.
    isClick = false;
    settle();
    SoundManager::PlayEffect("Sounds/btn", false);
    MsgCenter<>::Broadcast(MessageEventType::GameMainClickLightTipBtn);
}

void registerBtnImgBtnLight(platform::ComponentRegistry& registry) {
    registry.add<BtnImgBtnLight>("BtnImgBtnLight")
        .field("uiGameMain", &BtnImgBtnLight::uiGameMain)
        .field("img1", &BtnImgBtnLight::img1)
        .field("img2", &BtnImgBtnLight::img2)
        .field("waitTimeMax", &BtnImgBtnLight::waitTimeMax)
        .field("scaleWaitTimeMax", &BtnImgBtnLight::scaleWaitTimeMax)
        .field("bigTime", &BtnImgBtnLight::bigTime)
        .field("big", &BtnImgBtnLight::big)
        .field("smallTime", &BtnImgBtnLight::smallTime);
}

} // namespace inkpass
