#include "platform/resources/component_registry.h"
#include "platform/resources/transform_fields.h"

namespace platform {

void registerEngineComponents(ComponentRegistry& registry) {
    registerTransform(registry);
}

} // namespace platform
