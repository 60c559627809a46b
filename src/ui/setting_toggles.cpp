/*
 * Keeps each settings switch as a local flag beside the state in SoundManager. At start a toggle
 * reads SoundManager once and shows the matching picture; a permitted click then flips the flag,
 * redraws and calls that toggle's Switch function. The code here doesn't read the state back after
 * a click, so flag and setting agree only while both flip together.
 */
#include "ui/setting_toggles.h"
#include "platform/registry/component_registry.h"

#include "audio/sound_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "ui/ui_game_main.h"

namespace inkpass {

void SettingToggle::startWith(bool& flag, bool on) {
    imgBG = gameObject().getComponent<platform::Image>();
    findUIGameMain(uiGameMain);
    flag = on;
    show(flag);
}

void SettingToggle::toggle(bool& flag, void (*apply)()) {
    // Requested before the switch is applied, so the click that turns effects off is still
    // requested while they are on.
    SoundManager::PlayEffect("Sounds/btn", false);
    if (!isClick) {
        return;
    }
    flag = !flag;
    show(flag);
    apply();
}

void SettingToggle::show(bool on) {
    const auto& picture = on ? img1 : img2;
    // Without an image or picture the look stays as it was, while toggle still flips the flag and
    // applies the switch.
    if (imgBG && picture) {
        imgBG->setSprite(picture);
    }
}

void BtnShake::start() {
    // The stored value is a mute, hence the negation: muted gives isShake false and img2.
    startWith(isShake, !SoundManager::is_shake_mute);
}

void BtnShake::onPointerClick(platform::PointerEventData& /*eventData*/) {
    activity();
    toggle(isShake, &SoundManager::SwitchShake);
}

void BtnSound::start() {
    startWith(isSound, !SoundManager::EffectIsOff());
}

void BtnSound::onPointerClick(platform::PointerEventData& /*eventData*/) {
    toggle(isSound, &SoundManager::SwitchEffect);
}

void BtnMusic::start() {
    startWith(isMusic, !SoundManager::MusicIsOff());
}

void BtnMusic::onPointerClick(platform::PointerEventData& /*eventData*/) {
    activity();
    toggle(isMusic, &SoundManager::SwitchMusic);
}

void registerSettingToggles(platform::ComponentRegistry& registry) {
    registry.add<BtnShake>("BtnShake")
        .field("uiGameMain", &BtnShake::uiGameMain)
        .field("img1", &BtnShake::img1)
        .field("img2", &BtnShake::img2);
    registry.add<BtnSound>("BtnSound")
        .field("uiGameMain", &BtnSound::uiGameMain)
        .field("img1", &BtnSound::img1)
        .field("img2", &BtnSound::img2);
    registry.add<BtnMusic>("BtnMusic")
        .field("uiGameMain", &BtnMusic::uiGameMain)
        .field("img1", &BtnMusic::img1)
        .field("img2", &BtnMusic::img2);
}

} // namespace inkpass
