#pragma once

#include "platform/math/color.h"
#include "platform/ui/text.h"

namespace platform {

class GameObject;
class RectTransform;

/// Pieces the local SDKs' overlays (the ad screens, the store sheet) are built from in code.
namespace overlay {

/// The RectTransform of an object made by makeChild (or created with one).
RectTransform& rectOf(GameObject& object);
/// A new UI object under `parent`.
GameObject& makeChild(const char* name, GameObject& parent);
/// Anchors the rect over the whole of its parent.
void stretch(RectTransform& rect);
/// A text object under `parent` that lets the pointer through.
Text& makeText(const char* name, GameObject& parent, int size, Color color,
               TextAnchor anchor = TextAnchor::MiddleCenter);

} // namespace overlay
} // namespace platform
