#pragma once

#include "ui/hud_control.h"

#include <memory>

namespace platform {
class ComponentRegistry;
class Sprite;
} // namespace platform

namespace inkpass {

class Shop;

/// The buy (remove-ads) button: a click is player activity and a click sound, and asks the
/// shop to sell the removal of ads (the shop takes one request at a time). Once ads are removed
/// it shows `imgOwned` and a click opens nothing.
class BtnBuy final : public HudControl, public platform::IPointerClickHandler {
public:
    platform::Ref<UIGameMain> uiGameMain;
    /// The shop (set in the scene, else the Shop of the object named "Shop").
    platform::Ref<Shop> shop;
    /// The picture once ads are removed.
    std::shared_ptr<platform::Sprite> imgOwned;
    bool isClick = false;

    void start() override;
    void onDestroy() override;
    void onPointerClick(platform::PointerEventData& eventData) override;
    void onMsgAdsRemoved();

private:
    bool m_listening = false;
};

/// The brush button: opens the brush and colour panel.
class BtnBrush final : public HudControl, public platform::IPointerClickHandler {
public:
    platform::Ref<UIGameMain> uiGameMain;

    void start() override { findUIGameMain(uiGameMain); }
    void onPointerClick(platform::PointerEventData& eventData) override;
};

/// Scene-file fields of BtnBuy (uiGameMain, shop, imgOwned) and BtnBrush (uiGameMain); the
/// references are else found by name.
void registerBtnBuyBrush(platform::ComponentRegistry& registry);

} // namespace inkpass
