/*
 * Derives a fading wobble from the time left alone, so drawing changes no state and a frame may
 * ask twice.
 */
#include "platform/host/view_shake.h"

#include <cmath>

namespace platform {

Vector2 ViewShake::offset(double now) const {
    const double left = m_until - now;
    if (left <= 0) {
        return Vector2{};
    }
    // A quick side-to-side wobble that dies away.
    constexpr double kHertz = 28.0;
    // Fade falls from 1 to 0; a fresh shake starts at (0, 1.8).
    const double fade = left / kDuration;
    const double phase = (kDuration - left) * kHertz * 2.0 * 3.14159265358979;
    return Vector2{static_cast<float>(std::sin(phase) * kAmplitude * fade),
                   static_cast<float>(std::cos(phase * 0.5) * kAmplitude * 0.3 * fade)};
}

} // namespace platform
