/*
 * Tints slot backgrounds, with SlotAt turning a bad index or a vanished node into null so that
 * painting by index skips it quietly.
 */
#include "ui/slot_paint.h"

#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace inkpass {

platform::Transform* SlotAt(const SlotNodes& slots, int index) {
    // The size is cast to int to keep the comparison signed; index -1 is rejected before it could
    // become a huge unsigned value.
    if (index < 0 || index >= static_cast<int>(slots.size())) {
        return nullptr;
    }
    return slots[static_cast<std::size_t>(index)].get();
}

bool PaintSlot(platform::Transform& slot, platform::Color color) {
    platform::Image* background = slot.gameObject().getComponent<platform::Image>();
    if (background == nullptr) {
        return false;
    }
    background->setColor(color);
    return true;
}

void PaintSlotAt(const SlotNodes& slots, int index, platform::Color color) {
    if (platform::Transform* slot = SlotAt(slots, index)) {
        PaintSlot(*slot, color);
    }
}

void PaintSlots(const SlotNodes& slots, platform::Color color) {
    for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
        // A slot destroyed since the list was built is skipped.
        if (platform::Transform* slot = it->get()) {
            PaintSlot(*slot, color);
        }
    }
}

} // namespace inkpass
