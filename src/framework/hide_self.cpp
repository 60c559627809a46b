/*
 * A component that deactivates its own object from start(), with the registration of its
 * scene-file name.
 */
#include "framework/hide_self.h"
#include "platform/registry/component_registry.h"

#include "platform/core/game_object.h"

namespace inkpass {

void HideSelf::start() {
    gameObject().setActive(false);
}

void registerHideSelf(platform::ComponentRegistry& registry) {
    registry.add<HideSelf>("HideSelf");
}

} // namespace inkpass
