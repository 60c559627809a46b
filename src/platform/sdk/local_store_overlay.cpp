/*
 * Builds a purchase sheet once and then mirrors the store's state onto it every frame. create()
 * makes the root object and hands over the store; awake() builds the dimmer, the panel and its
 * buttons, hidden at first; update() asks the store for the current product and shows or hides the
 * sheet to match. A tap changes only the store, so the sheet disappears when a later update()
 * finds no product there.
 */
#include "platform/sdk/local_store_overlay.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/sdk/local_store.h"
#include "platform/sdk/overlay_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fill_screen.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

using overlay::makeChild;
using overlay::makeText;
using overlay::rectOf;
using overlay::stretch;

const Color kDim{0.0F, 0.0F, 0.0F, 0.55F};
const Color kPanel{0.98F, 0.97F, 0.94F, 1.0F};
const Color kBuy{0.18F, 0.55F, 0.34F, 1.0F};
const Color kCancel{0.86F, 0.86F, 0.88F, 1.0F};
// White with zero alpha: the restore button's fill is invisible and its label alone shows, like a
// link.
const Color kClear{1.0F, 1.0F, 1.0F, 0.0F};
const Color kInk{0.12F, 0.12F, 0.16F, 1.0F};
const Color kGrey{0.42F, 0.42F, 0.48F, 1.0F};
const Color kLight{1.0F, 1.0F, 1.0F, 1.0F};
const Color kLink{0.16F, 0.38F, 0.78F, 1.0F};
// Must hold the rows that awake() places by their centres, measured up from the panel's bottom.
// The caption, 60 high at 790, ends at 820, which leaves 40 to the top; Buy spans 360 to 500 and
// Cancel 210 to 330, with 30 between them.
constexpr float kPanelHeight = 860.0F;

/// A box centred horizontally in the panel, `y` up from its bottom edge to the box's centre.
void place(RectTransform& rect, float width, float height, float y) {
    // Both anchors share one point, so the size delta is the box's whole size and does not depend
    // on the panel's width.
    rect.setAnchorMin({0.5F, 0.0F});
    rect.setAnchorMax({0.5F, 0.0F});
    rect.setPivot({0.5F, 0.5F});
    rect.setSizeDelta({width, height});
    rect.setAnchoredPosition({0.0F, y});
}

// The label is a child stretched over the button, so it follows the size given here; `y` is the
// button's centre, as in place().
Button& makeButton(const char* name, GameObject& parent, Color fill, const char* label, int size,
                   Color ink, float width, float height, float y) {
    GameObject& object = makeChild(name, parent);
    place(rectOf(object), width, height, y);
    object.addComponent<Image>().setColor(fill);
    auto& button = object.addComponent<Button>();
    auto& text = makeText("Label", object, size, ink);
    text.setText(label);
    stretch(rectOf(text.gameObject()));
    return button;
}

} // namespace

LocalStoreOverlay& LocalStoreOverlay::create(std::shared_ptr<LocalStore> store) {
    GameObject& root = GameObject::createWith<RectTransform>(kObjectName);
    root.addComponent<Canvas>().setSortingOrder(kSortingOrder);
    dontDestroyOnLoad(root);
    auto& overlay = root.addComponent<LocalStoreOverlay>();
    overlay.setStore(std::move(store));
    return overlay;
}

void LocalStoreOverlay::awake() {
    GameObject& root = gameObject();

    // The sheet keeps to the play column; its dimmer covers the whole window, bars and banner
    // included, and is a button of its own so that no tap reaches the game below.
    GameObject& page = makeChild("StoreSheet", root);
    stretch(rectOf(page));
    GameObject& dim = makeChild("StoreDim", page);
    dim.addComponent<FillScreen>();
    dim.addComponent<Image>().setColor(kDim);
    dim.addComponent<Button>();

    GameObject& panel = makeChild("StorePanel", page);
    auto& panelRect = rectOf(panel);
    // Anchored along the page's whole bottom edge: a width delta of 0 keeps the page's width, and
    // the pivot at the bottom makes the panel rise 860 from there.
    panelRect.setAnchorMin({0.0F, 0.0F});
    panelRect.setAnchorMax({1.0F, 0.0F});
    panelRect.setPivot({0.5F, 0.0F});
    panelRect.setSizeDelta({0.0F, kPanelHeight});
    panelRect.setAnchoredPosition({0.0F, 0.0F});
    panel.addComponent<Image>().setColor(kPanel);

    auto& caption = makeText("StoreCaption", panel, 36, kGrey);
    caption.setText("Local store - test purchase");
    place(rectOf(caption.gameObject()), 1000.0F, 60.0F, 790.0F);
    auto& title = makeText("StoreTitle", panel, 64, kInk);
    place(rectOf(title.gameObject()), 1000.0F, 100.0F, 690.0F);
    m_title = &title;
    auto& price = makeText("StorePrice", panel, 56, kInk);
    place(rectOf(price.gameObject()), 1000.0F, 90.0F, 585.0F);
    m_price = &price;

    m_buy = &makeButton("StoreBuy", panel, kBuy, "Buy", 52, kLight, 800.0F, 140.0F, 430.0F);
    m_cancel =
        &makeButton("StoreCancel", panel, kCancel, "Cancel", 48, kInk, 800.0F, 120.0F, 270.0F);
    m_restore = &makeButton("StoreRestore", panel, kClear, "Restore purchases", 40, kLink, 560.0F,
                            90.0F, 130.0F);
    // Hidden until update() finds a product. Only this page is switched on and off; the root that
    // carries the overlay stays active.
    page.setActive(false);
    m_sheet = &page;

    // The store decides what a tap means; the overlay only tells it.
    m_buyTap = m_buy->onClick().connect([this] {
        if (m_store) {
            m_store->tapBuy();
        }
    });
    m_cancelTap = m_cancel->onClick().connect([this] {
        if (m_store) {
            m_store->tapCancel();
        }
    });
    m_restoreTap = m_restore->onClick().connect([this] {
        if (m_store) {
            m_store->tapRestore();
        }
    });
}

void LocalStoreOverlay::update() {
    if (!m_sheet) {
        return;
    }
    const auto product = m_store ? m_store->sheet() : std::nullopt;
    if (!product) {
        m_sheet->setActive(false);
        return;
    }
    // The texts are set before the page is activated, so it does not appear with the previous
    // product's title or price.
    if (m_title) {
        m_title->setText(product->title);
    }
    if (m_price) {
        m_price->setText(product->price);
    }
    m_sheet->setActive(true);
}

} // namespace platform
