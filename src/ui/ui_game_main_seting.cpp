// The settings fly-out of UIGameMain.
#include "platform/core/game_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "ui/btn_set.h"
#include "ui/setting_toggles.h"
#include "ui/ui_game_main.h"

#include <functional>

namespace inkpass {
namespace {

/// Adds a toggle's move to `to` and its fade, both starting with the sequence. The move ends
/// where `to` stands then, so a resize on the way cannot leave the toggle off its marker.
void addMove(platform::Sequence& sequence, platform::Image& toggle, platform::Transform& to,
             float alpha, float seconds, std::function<void()> moved) {
    // The callback hangs on the move and not on the fade or the whole sequence, so each toggle
    // reports its own arrival.
    sequence.insert(0.0F, platform::doMoveTo(toggle.transform(), to, seconds)
                              .setEase(platform::Ease::OutQuart)
                              .onComplete(std::move(moved)));
    sequence.insert(0.0F, platform::doFade(toggle, alpha, seconds));
}

/// Runs `call` on the HUD if it still exists when a move ends.
std::function<void()> later(UIGameMain* hud, void (UIGameMain::*call)()) {
    // The closure holds a Ref and not a bare pointer, so a HUD destroyed during the move reads as
    // null and the call is dropped.
    platform::Ref<UIGameMain> self(hud);
    return [self, call] {
        if (UIGameMain* live = self.get()) {
            (live->*call)();
        }
    };
}

// Toggle names the exact component expected on the image. If it is not there, the image's raycast
// flag is left alone too, so the flag and isClick change together or not at all.
template <class Toggle> void arm(const platform::Ref<platform::Image>& image, bool on) {
    if (!image) {
        return;
    }
    if (auto* toggle = image->gameObject().getComponent<Toggle>()) {
        toggle->isClick = on;
        image->setRaycastTarget(on);
    }
}

// Reached only from the shake toggle's two callbacks. The three moves start together and share
// moveTime, so one arrival stands for all of them.
void armSettingsButton(const platform::Ref<platform::Button>& btnSet) {
    if (btnSet) {
        if (auto* button = btnSet->gameObject().getComponent<BtnSet>()) {
            button->IsClick(true);
        }
    }
}

} // namespace

// Each toggle is activated before its tween is added, because the way back ends by deactivating
// it. Clicks are not enabled here but in the arrival callbacks.
void UIGameMain::SetingMove() {
    platform::Sequence sequence = platform::createSequence();
    btnShake->gameObject().setActive(true);
    addMove(sequence, *btnShake, *endShake, 1.0F, moveTime, later(this, &UIGameMain::onShakeOut));
    btnSound->gameObject().setActive(true);
    addMove(sequence, *btnSound, *endSound, 1.0F, moveTime, later(this, &UIGameMain::onSoundOut));
    btnMusic->gameObject().setActive(true);
    addMove(sequence, *btnMusic, *endMusic, 1.0F, moveTime, later(this, &UIGameMain::onMusicOut));
}

void UIGameMain::SetingResetMove() {
    // Clicks are turned off before the tweens begin, the reverse of the way out, so a toggle
    // cannot be pressed while it slides and fades. One lookup by SettingToggle serves the three
    // images, where arm asks for the concrete types.
    for (const auto* image : {&btnShake, &btnSound, &btnMusic}) {
        if (*image) {
            (*image)->setRaycastTarget(false);
            if (auto* toggle = (*image)->gameObject().getComponent<SettingToggle>()) {
                toggle->isClick = false;
            }
        }
    }
    // The moves end at the settings button's own transform, so the toggles follow it if it shifts
    // during the move.
    platform::Transform& home = btnSet->transform();
    platform::Sequence sequence = platform::createSequence();
    addMove(sequence, *btnShake, home, 0.0F, moveTime, later(this, &UIGameMain::onShakeBack));
    // This callback needs just the image, so it captures a copy of that reference and does not
    // depend on the HUD still being there.
    platform::Ref<platform::Image> sound = btnSound;
    addMove(sequence, *btnSound, home, 0.0F, moveTime, [sound] {
        if (sound) {
            sound->gameObject().setActive(false);
        }
    });
    platform::Ref<platform::Image> music = btnMusic;
    addMove(sequence, *btnMusic, home, 0.0F, moveTime, [music] {
        if (music) {
            music->gameObject().setActive(false);
        }
    });
}

void UIGameMain::onShakeOut() {
    arm<BtnShake>(btnShake, true);
    armSettingsButton(btnSet);
}

void UIGameMain::onSoundOut() {
    arm<BtnSound>(btnSound, true);
}

void UIGameMain::onMusicOut() {
    arm<BtnMusic>(btnMusic, true);
}

void UIGameMain::onShakeBack() {
    if (btnShake) {
        btnShake->gameObject().setActive(false);
    }
    // Outside the check above, so the settings button takes clicks again even if the shake image
    // has gone.
    armSettingsButton(btnSet);
}

} // namespace inkpass
