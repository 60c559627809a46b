/*
 * Supplies the colour page's share of the slot list: the current id from the player data, the
 * building of the slots, and the painting of an unlocked one.
 */
#include "ui/color_list.h"

#include "data/data_manager.h"
#include "framework/log.h"
#include "platform/registry/component_registry.h"
#include "ui/btn_color_select.h"

namespace inkpass {

int ColorList::currentId() const {
    return DataManager::Instance()->playerData.ColorID;
}

void ColorList::initArrColor() {
    takeSlots<BtnColorSelect>(false);
}

void ColorList::ShowNowGet(int index) {
    platform::Transform* slot = slotForUnlock(index);
    if (slot == nullptr) {
        Log::D("arrColor[index] == null");
        return;
    }
    if (!PaintSlot(*slot, SlotColors::kNormal)) {
        Log::D("arrColor[index].GetComponent<Image>() == null");
    }
    // Runs even when the painting failed, so a slot without a picture still gets its button.
    revealButton(*slot);
}

void registerColorList(platform::ComponentRegistry& registry) {
    registry.add<ColorList>("ColorList");
}

} // namespace inkpass
