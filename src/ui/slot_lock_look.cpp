/*
 * Sets the padlock image to the opposite of the select button's own active flag each time refresh
 * runs.
 */
#include "ui/slot_lock_look.h"

#include "platform/core/game_object.h"
#include "platform/registry/component_registry.h"
#include "platform/ui/image.h"

namespace inkpass {

void SlotLockLook::refresh() {
    platform::Image* padlock = gameObject().getComponent<platform::Image>();
    const platform::Transform* slot = transform().parent();
    if (padlock == nullptr || slot == nullptr || slot->childCount() == 0) {
        return;
    }
    // activeSelf ignores the ancestors, so a hidden page does not count as a locked slot.
    padlock->setEnabled(!slot->getChild(0).gameObject().activeSelf());
}

void registerSlotLockLook(platform::ComponentRegistry& registry) {
    registry.add<SlotLockLook>("SlotLockLook");
}

} // namespace inkpass
