/*
 * Flips the target's own active state on each click, whatever the pointer data says.
 */
#include "tools/active_toggle.h"

#include "platform/core/game_object.h"
#include "platform/registry/component_registry.h"

namespace inkpass {

void ActiveToggle::onPointerClick(platform::PointerEventData& /*eventData*/) {
    // A target that resolves to null makes the click do nothing.
    if (platform::GameObject* object = target.get()) {
        object->setActive(!object->activeSelf());
    }
}

void registerActiveToggle(platform::ComponentRegistry& registry) {
    registry.add<ActiveToggle>("ActiveToggle").field("target", &ActiveToggle::target);
}

} // namespace inkpass
