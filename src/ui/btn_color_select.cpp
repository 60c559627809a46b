/*
 * Handles the choice of a colour: a click copies the button image's colour to the drawing surface,
 * has the owning list highlight the slot and saves its id as the current colour.
 */
#include "ui/btn_color_select.h"

#include "data/data_manager.h"
#include "gameplay/draw_lines_use_image.h"
#include "platform/registry/component_registry.h"
#include "platform/ui/image.h"
#include "ui/color_list.h"

namespace inkpass {

void BtnColorSelect::start() {
    SlotSelectButton::start();
    colorList = ownList<ColorList>();
}

// Unlike the brush button, no click sound.
void BtnColorSelect::onPointerClick(platform::PointerEventData& /*eventData*/) {
    if (!drawBrush) {
        return;
    }
    // A button without an image leaves the line colour as it was, yet its slot is still
    // highlighted and saved.
    if (const platform::Image* own = gameObject().getComponent<platform::Image>()) {
        drawBrush->lineColor = own->color();
    }
    highlightOwnSlot(colorList.get());
    DataManager::Instance()->SetPlayerCurrentColor(Id());
}

void registerBtnColorSelect(platform::ComponentRegistry& registry) {
    registry.add<BtnColorSelect>("BtnColorSelect").field("drawBrush", &BtnColorSelect::drawBrush);
}

} // namespace inkpass
