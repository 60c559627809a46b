/*
 * Gives a slot's select button its drawing component, its highlight and its touch handling. Press,
 * release and exit each reset the sleep wait through DataManager; the click itself is left to
 * derived classes.
 */
#include "ui/slot_select_button.h"

#include "data/data_manager.h"
#include "framework/log.h"
#include "gameplay/draw_lines_use_image.h"
#include "ui/slot_list.h"
#include "ui/slot_paint.h"

namespace inkpass {

void SlotSelectButton::start() {
    // A reference set in the scene wins, and the search by name is skipped.
    if (drawBrush) {
        return;
    }
    platform::GameObject* surface = platform::GameObject::find("ImageBGDrawLine");
    if (surface == nullptr) {
        Log::D(name() + " 没有找到组件：ImageBGDrawLine");
        return;
    }
    drawBrush = surface->getComponent<DrawLinesUseImage>();
    if (!drawBrush) {
        Log::D(name() + " 没有找到画笔");
    }
}

void SlotSelectButton::highlightOwnSlot(SlotList* list) const {
    // With no list the other slots keep their paint, so an earlier highlight stays. The whitening
    // comes first because it covers this slot too.
    if (list != nullptr) {
        list->SetChildrenColor();
    }
    if (platform::Transform* slot = transform().parent()) {
        PaintSlot(*slot, SlotColors::kHighlight);
    }
}

void SlotSelectButton::onPointerDown(platform::PointerEventData& /*eventData*/) {
    DataManager::Instance()->SleepWaitTimeReset();
}

void SlotSelectButton::onPointerUp(platform::PointerEventData& /*eventData*/) {
    DataManager::Instance()->SleepWaitTimeReset();
}

void SlotSelectButton::onPointerExit(platform::PointerEventData& /*eventData*/) {
    DataManager::Instance()->SleepWaitTimeReset();
}

} // namespace inkpass
