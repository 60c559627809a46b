#pragma once

#include "platform/core/behaviour.h"

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// The padlock on a brush or colour slot (a later child of the slot, drawn above it): its image
/// shows while the slot's select button, the slot's first child, is hidden, that is while the
/// brush or colour is locked. It follows the button each frame, so the lists need not know it.
class SlotLockLook : public platform::Behaviour {
public:
    void onEnable() override { refresh(); }
    void lateUpdate() override { refresh(); }

private:
    void refresh();
};

/// Scene files: {"type": "SlotLockLook"}.
void registerSlotLockLook(platform::ComponentRegistry& registry);

} // namespace inkpass
