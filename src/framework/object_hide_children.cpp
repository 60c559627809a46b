/*
 * Deactivates the direct children of the component's object in awake, and registers the component
 * type under its name.
 */
#include "framework/object_hide_children.h"
#include "platform/registry/component_registry.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace inkpass {

void ObjectHideChildren::awake() {
    platform::Transform& tf = transform();
    // With no children, i starts at -1 and the loop is skipped.
    for (int i = tf.childCount() - 1; i >= 0; --i) {
        tf.getChild(i).gameObject().setActive(false);
    }
}

void registerObjectHideChildren(platform::ComponentRegistry& registry) {
    registry.add<ObjectHideChildren>("ObjectHideChildren");
}

} // namespace inkpass
