/*
 * Colours the slots and builds the slot list on first need, leaving its storage, the current id
 * and the building to the derived page. Painting for the draw skips an unbuilt list, while marking
 * and unlocking build it first.
 */
#include "ui/slot_list.h"

#include "framework/log.h"

#include <string>

namespace inkpass {

void SlotList::markCurrentSlot() {
    if (!slots()) {
        build();
    }
    paintCurrent();
}

void SlotList::paintCurrent() {
    if (const std::optional<SlotNodes>& list = slots()) {
        PaintSlotAt(*list, currentId(), SlotColors::kHighlight);
    }
}

void SlotList::SetChildrenColor() {
    if (const std::optional<SlotNodes>& list = slots()) {
        PaintSlots(*list, SlotColors::kNormal);
    }
}

void SlotList::SetChildColor(int index) {
    SetChildrenColor();
    const std::optional<SlotNodes>& list = slots();
    if (!list) {
        return;
    }
    // Painted before the drawn colour, so a draw standing on the current slot shows red.
    PaintSlotAt(*list, currentId(), SlotColors::kHighlight);
    if (SlotAt(*list, index) == nullptr) {
        Log::W(name() + " 没有这个位置：" + std::to_string(index));
        return;
    }
    PaintSlotAt(*list, index, SlotColors::kDrawn);
}

platform::Transform* SlotList::slotForUnlock(int index) {
    if (!slots()) {
        build();
    }
    // Dereferenced unchecked: build() must fill the optional, as takeSlots does even with no
    // children.
    return SlotAt(*slots(), index);
}

void SlotList::revealButton(platform::Transform& slot) {
    if (slot.childCount() == 0) {
        Log::D("没找到子物体");
        return;
    }
    slot.getChild(0).gameObject().setActive(true);
}

} // namespace inkpass
