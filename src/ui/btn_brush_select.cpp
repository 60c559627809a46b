/*
 * Handles the choice of a brush: a click plays a sound, copies the button's sprite to the drawing
 * surface's brush image, saves the slot's id and has the owning list highlight the slot.
 */
#include "ui/btn_brush_select.h"

#include "audio/sound_manager.h"
#include "data/data_manager.h"
#include "framework/log.h"
#include "gameplay/draw_lines_use_image.h"
#include "platform/registry/component_registry.h"
#include "platform/ui/image.h"
#include "ui/brush_list.h"

namespace inkpass {

void BtnBrushSelect::start() {
    SlotSelectButton::start();
    brushList = ownList<BrushList>();
}

void BtnBrushSelect::onPointerClick(platform::PointerEventData& /*eventData*/) {
    SoundManager::PlayEffect("Sounds/btn", false);
    // Without a drawing surface the click is heard but neither saved nor highlighted. A missing
    // image further down skips only the sprite copy.
    if (!drawBrush) {
        Log::D(name() + "drawBrush is null");
        return;
    }
    const platform::Image* own = gameObject().getComponent<platform::Image>();
    if (own != nullptr && drawBrush->imgBrush) {
        drawBrush->imgBrush->setSprite(own->sprite());
    }
    DataManager::Instance()->SetPlayerCurrentBrush(Id());
    highlightOwnSlot(brushList.get());
}

void registerBtnBrushSelect(platform::ComponentRegistry& registry) {
    registry.add<BtnBrushSelect>("BtnBrushSelect").field("drawBrush", &BtnBrushSelect::drawBrush);
}

} // namespace inkpass
