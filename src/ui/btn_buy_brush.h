#pragma once

#include "ui/hud_control.h"

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// The buy (remove-ads) button: a click is player activity and a click sound, nothing more.
class BtnBuy final : public HudControl, public platform::IPointerClickHandler {
public:
    platform::Ref<UIGameMain> uiGameMain;
    bool isClick = false;

    void start() override { findUIGameMain(uiGameMain); }
    void onPointerClick(platform::PointerEventData& eventData) override;
};

/// The brush button: opens the brush and colour panel.
class BtnBrush final : public HudControl, public platform::IPointerClickHandler {
public:
    platform::Ref<UIGameMain> uiGameMain;

    void start() override { findUIGameMain(uiGameMain); }
    void onPointerClick(platform::PointerEventData& eventData) override;
};

/// Scene-file fields of BtnBuy and BtnBrush: uiGameMain (else found by name).
void registerBtnBuyBrush(platform::ComponentRegistry& registry);

} // namespace inkpass
