#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace inkpass {

class DrawLinesUseImage;

/// The drawing component on the scene's drawing surface "ImageBGDrawLine", for a slot's
/// select button; null, with a debug line after the button's name, when there is none.
[[nodiscard]] platform::Ref<DrawLinesUseImage> FindDrawBrush(const platform::Component& button);

/// The T on the grandparent of a slot's select button (button, slot, list), or null.
template <class T> [[nodiscard]] T* ListOfSlotButton(const platform::Component& button) {
    const platform::Transform* slot = button.transform().parent();
    const platform::Transform* list = slot != nullptr ? slot->parent() : nullptr;
    return list != nullptr ? list->gameObject().getComponent<T>() : nullptr;
}

} // namespace inkpass
