#pragma once

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"

namespace platform {

/// What a pointer handler is told. Positions are window pixels, origin bottom left.
struct PointerEventData {
    static constexpr int kMousePointerId = -1;

    /// Touches 0, 1, …; the mouse -1.
    int pointerId = kMousePointerId;
    Vector2 position;
    /// Where the pointer went down (the current position for events of an unpressed pointer).
    Vector2 pressPosition;
    /// Movement since the pointer's previous event.
    Vector2 delta;
    /// The object the raycaster hit (null over nothing).
    Ref<GameObject> hit;
    /// The object that received the down (or would have clicked), while pressed.
    Ref<GameObject> pointerPress;
    /// The object a drag goes to, while pressed.
    Ref<GameObject> pointerDrag;
    /// The deepest object under the pointer that got enter.
    Ref<GameObject> pointerEnter;
    /// True once the pointer moved past the drag threshold while pressed.
    bool dragging = false;
    /// True from down to up.
    bool pressed = false;
    /// Whether the up counts as a click (released over the pressed object).
    bool eligibleForClick = false;
    /// A handler may set it to say it took the event; the event system does not look at it.
    bool used = false;
};

} // namespace platform
