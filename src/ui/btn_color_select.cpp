#include "ui/btn_color_select.h"

#include "data/data_manager.h"
#include "gameplay/draw_lines_use_image.h"
#include "platform/registry/component_registry.h"
#include "platform/ui/image.h"
#include "ui/color_list.h"
#include "ui/find_draw_brush.h"
#include "ui/slot_paint.h"

namespace inkpass {

void BtnColorSelect::start() {
    if (!drawBrush) {
        drawBrush = FindDrawBrush(*this);
    }
    colorList = ListOfSlotButton<ColorList>(*this);
}

// Unlike the brush button, no click sound.
void BtnColorSelect::onPointerClick(platform::PointerEventData& /*eventData*/) {
    if (!drawBrush) {
        return;
    }
    if (const platform::Image* own = gameObject().getComponent<platform::Image>()) {
        drawBrush->lineColor = own->color();
    }
    if (colorList) {
        colorList->SetChildrenColor();
    }
    if (platform::Transform* slot = transform().parent()) {
        PaintSlot(*slot, SlotColors::kHighlight);
    }
    DataManager::Instance()->SetPlayerCurrentColor(m_slotId);
}

void BtnColorSelect::onPointerDown(platform::PointerEventData& /*eventData*/) {
    DataManager::Instance()->SleepWaitTimeReset();
}

void BtnColorSelect::onPointerUp(platform::PointerEventData& /*eventData*/) {
    DataManager::Instance()->SleepWaitTimeReset();
}

void BtnColorSelect::onPointerExit(platform::PointerEventData& /*eventData*/) {
    DataManager::Instance()->SleepWaitTimeReset();
}

void registerBtnColorSelect(platform::ComponentRegistry& registry) {
    registry.add<BtnColorSelect>("BtnColorSelect").field("drawBrush", &BtnColorSelect::drawBrush);
}

} // namespace inkpass
