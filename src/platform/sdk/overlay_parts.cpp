/*
 * Builds interface objects in code: makeChild creates an object with a RectTransform and parents
 * it, makeText adds a text component to such a child, and stretch lays a rect over its parent.
 */
#include "platform/sdk/overlay_parts.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace platform::overlay {

RectTransform& rectOf(GameObject& object) {
    // Every object here is made with a RectTransform.
    return static_cast<RectTransform&>(object.transform());
}

GameObject& makeChild(const char* name, GameObject& parent) {
    GameObject& child = GameObject::createWith<RectTransform>(name);
    child.transform().setParent(&parent.transform(), false);
    return child;
}

void stretch(RectTransform& rect) {
    rect.setAnchorMin({0.0F, 0.0F});
    rect.setAnchorMax({1.0F, 1.0F});
    // With the anchors at opposite corners, the size delta is added to the parent's size, so zero
    // matches it.
    rect.setSizeDelta({0.0F, 0.0F});
    rect.setAnchoredPosition({0.0F, 0.0F});
}

Text& makeText(const char* name, GameObject& parent, int size, Color color, TextAnchor anchor) {
    auto& text = makeChild(name, parent).addComponent<Text>();
    text.setFontSize(size);
    text.setColor(color);
    text.setAlignment(anchor);
    text.setRaycastTarget(false);
    return text;
}

} // namespace platform::overlay
