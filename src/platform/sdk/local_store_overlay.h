#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/signal.h"

#include <memory>

namespace platform {

class Button;
class GameObject;
class LocalStore;
class Text;

/// Draws the local store's purchase sheet over the game while it is up: a dimmed screen that
/// takes every tap, and a panel along the bottom with the product's title and price, Buy,
/// Cancel and a "Restore purchases" link. Taps go back to the store, which answers the game.
///
/// Lives on its own root canvas above the ad overlay's (kSortingOrder), kept across scene
/// loads, and follows the store every frame; the store is shared with Sdk.
class LocalStoreOverlay final : public Behaviour {
public:
    static constexpr int kSortingOrder = 1100;
    static constexpr const char* kObjectName = "LocalStoreOverlay";

    /// Makes the overlay's root object (canvas and this component) for `store`.
    static LocalStoreOverlay& create(std::shared_ptr<LocalStore> store);

    void setStore(std::shared_ptr<LocalStore> store) { m_store = std::move(store); }

    void awake() override;
    void update() override;

    // The parts, for tests and bots (null before awake).
    [[nodiscard]] Ref<GameObject> sheet() const { return m_sheet; }
    [[nodiscard]] Ref<Button> buyButton() const { return m_buy; }
    [[nodiscard]] Ref<Button> cancelButton() const { return m_cancel; }
    [[nodiscard]] Ref<Button> restoreButton() const { return m_restore; }
    [[nodiscard]] Ref<Text> titleText() const { return m_title; }
    [[nodiscard]] Ref<Text> priceText() const { return m_price; }

private:
    std::shared_ptr<LocalStore> m_store;
    Ref<GameObject> m_sheet;
    Ref<Button> m_buy;
    Ref<Button> m_cancel;
    Ref<Button> m_restore;
    Ref<Text> m_title;
    Ref<Text> m_price;
    Connection m_buyTap;
    Connection m_cancelTap;
    Connection m_restoreTap;
};

} // namespace platform
