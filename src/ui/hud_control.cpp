/*
 * Restarts the idle timer on pointer down, up and exit, looks up the HUD's UIGameMain for the
 * controls that need it, and steps a two-picture blink whose state the caller holds.
 */
#include "ui/hud_control.h"
#include "platform/registry/component_registry.h"

#include "data/data_manager.h"
#include "framework/log.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "ui/ui_game_main.h"

namespace inkpass {

void HudControl::onPointerDown(platform::PointerEventData& /*eventData*/) {
    activity();
}

void HudControl::onPointerUp(platform::PointerEventData& /*eventData*/) {
    activity();
}

void HudControl::onPointerExit(platform::PointerEventData& /*eventData*/) {
    activity();
}

void HudControl::activity() {
    DataManager::Instance()->SleepWaitTimeReset();
}

void HudControl::findUIGameMain(platform::Ref<UIGameMain>& uiGameMain) const {
    // A reference already set, by the scene or an earlier call, wins; the search by name runs only
    // while it is empty.
    if (uiGameMain) {
        return;
    }
    if (platform::GameObject* hud = platform::GameObject::find("UIGameMain")) {
        uiGameMain = hud->getComponent<UIGameMain>();
    }
    if (!uiGameMain) {
        Log::W(name() + ", not find UIGameMain.", this);
    }
}

void blinkStep(float& waitTime, float waitTimeMax, bool& isImageState, platform::Image* image,
               const std::shared_ptr<platform::Sprite>& img1,
               const std::shared_ptr<platform::Sprite>& img2) {
    waitTime += platform::Time::deltaTime();
    if (waitTime < waitTimeMax) {
        platform::Time::wakeAfter(waitTimeMax - waitTime);
        return;
    }
    // Starts from zero instead of subtracting waitTimeMax, so a long frame's excess is dropped:
    // 0.7 gathered against 0.5 gives one swap and no 0.2 carried over.
    waitTime = 0.0F;
    platform::Time::wakeAfter(waitTimeMax);
    const auto& picture = isImageState ? img2 : img1;
    if (image != nullptr && picture) {
        image->setSprite(picture);
    }
    // Flips even when no picture was set, so the rhythm holds.
    isImageState = !isImageState;
}

void registerBottonState(platform::ComponentRegistry& registry) {
    registry.add<BottonState>("BottonState");
}

} // namespace inkpass
