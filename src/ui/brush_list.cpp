/*
 * Supplies the shared slot list with what is particular to brushes: the current id from the player
 * data, the way its slots are taken, and a delayed second highlight after the start.
 */
#include "ui/brush_list.h"

#include "data/data_manager.h"
#include "framework/log.h"
#include "platform/registry/component_registry.h"
#include "ui/btn_brush_select.h"

#include <string>

namespace inkpass {

int BrushList::currentId() const {
    return DataManager::Instance()->playerData.BrushID;
}

void BrushList::start() {
    SlotList::start();
    invoke(&BrushList::changeCurrentBrushBGColor, kRepaintDelay);
}

void BrushList::initArrBrush() {
    takeSlots<BtnBrushSelect>(true);
}

void BrushList::ShowNowGet(int index) {
    // When the index has no slot, the miss is logged and nothing is painted or revealed.
    platform::Transform* slot = slotForUnlock(index);
    if (slot == nullptr) {
        Log::W(name() + " 没有这个位置：" + std::to_string(index));
        return;
    }
    PaintSlot(*slot, SlotColors::kNormal);
    revealButton(*slot);
}

void registerBrushList(platform::ComponentRegistry& registry) {
    registry.add<BrushList>("BrushList");
}

} // namespace inkpass
