/*
 * Binds the scene-file fields of RectTransform to its setters, so a loaded value goes through the
 * same code as a runtime change.
 */
#include "platform/registry/component_registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_components.h"

namespace platform {

void registerRectTransform(ComponentRegistry& registry) {
    registry.add<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::setAnchorMin)
        .field("anchorMax", &RectTransform::setAnchorMax)
        .field("pivot", &RectTransform::setPivot)
        .field("sizeDelta", &RectTransform::setSizeDelta)
        .field("anchoredPosition", &RectTransform::setAnchoredPosition)
        .field("rotation",
               [](RectTransform& rt, FieldReader& r) {
                   // A value that does not read as a float leaves the rotation alone; 90 becomes
                   // (0, 0, 90), clearing x and y.
                   if (auto degrees = r.readFloat()) {
                       rt.setLocalEulerAngles({0, 0, *degrees});
                   }
               })
        .field("scale", &RectTransform::setLocalScale);
}

} // namespace platform
