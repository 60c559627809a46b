/*
 * Click handlers of two HUD buttons that both play the same sound; one also reports player
 * activity, the other asks the HUD to show the brush panel.
 */
#include "ui/btn_buy_brush.h"
#include "platform/registry/component_registry.h"

#include "audio/sound_manager.h"
#include "ui/ui_game_main.h"

namespace inkpass {

void BtnBuy::onPointerClick(platform::PointerEventData& /*eventData*/) {
    activity();
    SoundManager::PlayEffect("Sounds/btn", false);
}

void BtnBrush::onPointerClick(platform::PointerEventData& /*eventData*/) {
    SoundManager::PlayEffect("Sounds/btn", false);
    // Without a HUD the click still sounds but opens nothing.
    if (uiGameMain) {
        uiGameMain->ShowBrushPlane();
    }
}

void registerBtnBuyBrush(platform::ComponentRegistry& registry) {
    registry.add<BtnBuy>("BtnBuy").field("uiGameMain", &BtnBuy::uiGameMain);
    registry.add<BtnBrush>("BtnBrush").field("uiGameMain", &BtnBrush::uiGameMain);
}

} // namespace inkpass
