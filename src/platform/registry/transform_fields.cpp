/*
 * Registers the plain transform under the name documents use and binds its three fields straight
 * to the setters for local position, angles and scale.
 */
#include "platform/registry/transform_fields.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/registry/component_registry.h"

namespace platform {

void registerTransform(ComponentRegistry& registry) {
    registry.add<Transform>("Transform")
        .field("position", &Transform::setLocalPosition)
        .field("rotation", &Transform::setLocalEulerAngles)
        .field("scale", &Transform::setLocalScale);
}

} // namespace platform
