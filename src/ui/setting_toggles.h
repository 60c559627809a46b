#pragma once

#include "ui/hud_control.h"

#include <memory>

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// What the three toggles of the settings fly-out share. `isClick` is armed only while the
/// fly-out is fully open (the HUD's fly-out moves set and clear it); a click at other times
/// still plays the click sound and changes nothing.
class SettingToggle : public HudControl, public platform::IPointerClickHandler {
public:
    platform::Ref<UIGameMain> uiGameMain;
    bool isClick = false;
    std::shared_ptr<platform::Sprite> img1; // switched on
    std::shared_ptr<platform::Sprite> img2; // switched off
    platform::Ref<platform::Image> imgBG;

protected:
    /// Finds the own image and the HUD, and shows `on` as the stored switch has it, so the
    /// picture and the first click agree with what the player set last time.
    void startWith(bool& flag, bool on);
    /// A click: unless disarmed, flips `flag`, shows its picture and applies the switch.
    void toggle(bool& flag, void (*apply)());

private:
    void show(bool on);
};

/// The vibration toggle.
class BtnShake final : public SettingToggle {
public:
    bool isShake = true;

    void start() override;
    void onPointerClick(platform::PointerEventData& eventData) override;
};

/// The sound-effects toggle.
class BtnSound final : public SettingToggle {
public:
    bool isSound = true;

    void start() override;
    void onPointerClick(platform::PointerEventData& eventData) override;
};

/// The music toggle.
class BtnMusic final : public SettingToggle {
public:
    bool isMusic = true;

    void start() override;
    void onPointerClick(platform::PointerEventData& eventData) override;
};

/// Scene-file fields of BtnShake, BtnSound and BtnMusic: uiGameMain (else found by name), img1,
/// img2.
void registerSettingToggles(platform::ComponentRegistry& registry);

} // namespace inkpass
