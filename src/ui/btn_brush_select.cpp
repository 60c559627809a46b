#include "ui/btn_brush_select.h"

#include "audio/sound_manager.h"
#include "data/data_manager.h"
#include "framework/log.h"
#include "gameplay/draw_lines_use_image.h"
#include "platform/registry/component_registry.h"
#include "platform/ui/image.h"
#include "ui/brush_list.h"
#include "ui/find_draw_brush.h"
#include "ui/slot_paint.h"

namespace inkpass {

void BtnBrushSelect::start() {
    if (!drawBrush) {
        drawBrush = FindDrawBrush(*this);
    }
    brushList = ListOfSlotButton<BrushList>(*this);
}

void BtnBrushSelect::onPointerClick(platform::PointerEventData& /*eventData*/) {
    SoundManager::PlayEffect("Sounds/btn", false);
    if (!drawBrush) {
        Log::D(name() + "drawBrush is null");
        return;
    }
    const platform::Image* own = gameObject().getComponent<platform::Image>();
    if (own != nullptr && drawBrush->imgBrush) {
        drawBrush->imgBrush->setSprite(own->sprite());
    }
    DataManager::Instance()->SetPlayerCurrentBrush(m_slotId);
    if (brushList) {
        brushList->SetChildrenColor();
    }
    if (platform::Transform* slot = transform().parent()) {
        PaintSlot(*slot, SlotColors::kHighlight);
    }
}

void BtnBrushSelect::onPointerDown(platform::PointerEventData& /*eventData*/) {
    DataManager::Instance()->SleepWaitTimeReset();
}

void BtnBrushSelect::onPointerUp(platform::PointerEventData& /*eventData*/) {
    DataManager::Instance()->SleepWaitTimeReset();
}

void BtnBrushSelect::onPointerExit(platform::PointerEventData& /*eventData*/) {
    DataManager::Instance()->SleepWaitTimeReset();
}

void registerBtnBrushSelect(platform::ComponentRegistry& registry) {
    registry.add<BtnBrushSelect>("BtnBrushSelect").field("drawBrush", &BtnBrushSelect::drawBrush);
}

} // namespace inkpass
