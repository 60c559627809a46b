#pragma once

#include "platform/input/key_code.h"
#include "platform/input/touch.h"
#include "platform/math/vector2.h"

#include <cstdint>
#include <string>

namespace platform {

/// One queued backend event, as Input applies it at the start of a frame (internal to the
/// input module).
struct RawEvent {
    enum class Kind {
        MouseMove,
        MouseButton,
        Wheel,
        Leave,
        Touch,
        Key,
        KeyRepeat,
        Text,
        Composition,
        ReleaseAll
    };
    Kind kind = Kind::MouseMove;
    Vector2 position;
    int button = 0;
    bool down = false;
    float amount = 0;
    std::int64_t finger = 0;
    TouchPhase phase = TouchPhase::Began;
    KeyCode key = KeyCode::None;
    std::string text; // Text, Composition (UTF-8)
    int cursor = 0;   // Composition: the IME's caret, in code points

    /// A step of a pointer that is already where it is going: a mouse move or a touch move.
    [[nodiscard]] bool isPointerMove() const {
        return kind == Kind::MouseMove ||
               (kind == Kind::Touch &&
                (phase == TouchPhase::Moved || phase == TouchPhase::Stationary));
    }
};

} // namespace platform
