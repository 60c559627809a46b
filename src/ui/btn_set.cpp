/*
 * Blinks its own image and turns accepted clicks into alternating calls that open and close the
 * HUD's settings fly-out. The click disarms the button, and code outside this class arms it again
 * through IsClick(true).
 */
#include "ui/btn_set.h"
#include "platform/registry/component_registry.h"

#include "audio/sound_manager.h"
#include "framework/log.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "ui/ui_game_main.h"

namespace inkpass {

void BtnSet::start() {
    imgBG = gameObject().getComponent<platform::Image>();
    // The fly-out is driven by the HUD this button belongs to, not by whichever one a name finds.
    if (platform::Transform* parent = transform().parent()) {
        uiGameMain = parent->gameObject().getComponent<UIGameMain>();
    }
    if (!uiGameMain) {
        Log::W(name() + ", not find UIGameMain.", this);
    }
}

void BtnSet::update() {
    blinkStep(waitTime, waitTimeMax, isImageState, imgBG.get(), img1, img2);
}

void BtnSet::onPointerClick(platform::PointerEventData& /*eventData*/) {
    // Activity and sound come before the armed check, so a click during the fly-out's move still
    // counts as activity and is heard.
    activity();
    SoundManager::PlayEffect("Sounds/btn", false);
    if (!isClick) {
        return;
    }
    isClick = false;
    // Flipped before the choice below: the first accepted click makes it true and opens, the next
    // makes it false and closes.
    isPressState = !isPressState;
    if (!uiGameMain) {
        return;
    }
    if (isPressState) {
        uiGameMain->SetingMove();
    } else {
        uiGameMain->SetingResetMove();
    }
}

void registerBtnSet(platform::ComponentRegistry& registry) {
    registry.add<BtnSet>("BtnSet")
        .field("img1", &BtnSet::img1)
        .field("img2", &BtnSet::img2)
        .field("waitTimeMax", &BtnSet::waitTimeMax);
}

} // namespace inkpass
