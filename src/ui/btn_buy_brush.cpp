/*
 * Two HUD buttons that play the same click sound and pass the click on, one to the shop's ad
 * removal, the other to the game UI's brush panel. The buy button also listens for the ads-removed
 * message from its start until it is destroyed. Its picture changes when that message comes, or at
 * start if ads are gone already.
 */
#include "ui/btn_buy_brush.h"
#include "platform/registry/component_registry.h"

#include "audio/sound_manager.h"
#include "data/data_manager.h"
#include "framework/log.h"
#include "framework/msg_center.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "shop/shop.h"
#include "ui/ui_game_main.h"

namespace inkpass {

void BtnBuy::start() {
    findUIGameMain(uiGameMain);
    // A shop set by the scene is kept. If the lookup fails too, a click still counts as activity
    // and sounds, but sells nothing.
    if (!shop) {
        if (platform::GameObject* object = platform::GameObject::find(Shop::kObjectName)) {
            shop = object->getComponent<Shop>();
        }
        if (!shop) {
            Log::W(name() + ", not find Shop.", this);
        }
    }
    MsgCenter<>::AddListener(MessageEventType::GameAdsRemoved, {this, &BtnBuy::onMsgAdsRemoved});
    m_listening = true;
    // The message may have gone out before this button listened, so the state is asked once here.
    if (DataManager::Instance()->IsRemoveAds()) {
        onMsgAdsRemoved();
    }
}

void BtnBuy::onDestroy() {
    if (m_listening) {
        m_listening = false;
        MsgCenter<>::RemoveListener(MessageEventType::GameAdsRemoved,
                                    {this, &BtnBuy::onMsgAdsRemoved});
    }
}

void BtnBuy::onPointerClick(platform::PointerEventData& /*eventData*/) {
    activity();
    SoundManager::PlayEffect("Sounds/btn", false);
    if (shop) {
        shop->BuyRemoveAds();
    }
}

void BtnBuy::onMsgAdsRemoved() {
    auto* image = getComponent<platform::Image>();
    // Without an Image or an imgOwned the button keeps its present picture.
    if (image != nullptr && imgOwned) {
        image->setSprite(imgOwned);
    }
}

void BtnBrush::onPointerClick(platform::PointerEventData& /*eventData*/) {
    SoundManager::PlayEffect("Sounds/btn", false);
    if (uiGameMain) {
        uiGameMain->ShowBrushPlane();
    }
}

void registerBtnBuyBrush(platform::ComponentRegistry& registry) {
    registry.add<BtnBuy>("BtnBuy")
        .field("uiGameMain", &BtnBuy::uiGameMain)
        .field("shop", &BtnBuy::shop)
        .field("imgOwned", &BtnBuy::imgOwned);
    registry.add<BtnBrush>("BtnBrush").field("uiGameMain", &BtnBrush::uiGameMain);
}

} // namespace inkpass
