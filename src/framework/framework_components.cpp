#include "framework/framework_components.h"

#include "framework/hide_self.h"
#include "framework/object_hide_children.h"
#include "platform/resources/component_registry.h"

namespace inkpass {

void registerFrameworkComponents(platform::ComponentRegistry& registry) {
    registry.add<HideSelf>("HideSelf");
    registry.add<ObjectHideChildren>("ObjectHideChildren");
}

} // namespace inkpass
