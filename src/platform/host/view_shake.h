#pragma once

#include "platform/math/vector2.h"

namespace platform {

/// The desktop's vibration: the game view shakes for a moment.
class ViewShake {
public:
    static constexpr double kDuration = 0.35; // seconds of wall-clock time
    static constexpr float kAmplitude = 6.0F; // window pixels

    void start(double now) { m_until = now + kDuration; }
    /// The offset to draw this frame with (zero once the shake is over).
    [[nodiscard]] Vector2 offset(double now) const;

private:
    double m_until = -1;
};

} // namespace platform
