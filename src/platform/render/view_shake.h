#pragma once

#include "platform/math/vector2.h"

namespace platform {

/// The short shake of the game view that stands in for a phone's vibration on desktop: an
/// offset in window pixels that jitters and dies away over the shake's duration. The host
/// advances it once a frame and hands the offset to the renderer.
class ViewShake {
public:
    static constexpr float kDefaultDuration = 0.25F;
    static constexpr float kDefaultAmplitude = 8.0F;

    /// Starts (or restarts) a shake; a zero or negative duration stops it.
    void start(float duration = kDefaultDuration, float amplitude = kDefaultAmplitude);
    void stop() { m_remaining = 0; }
    [[nodiscard]] bool active() const { return m_remaining > 0; }

    /// Moves the shake on by `seconds` (real time) and returns the offset for this frame;
    /// zero once it is over.
    Vector2 advance(float seconds);

private:
    float m_duration = 0;
    float m_remaining = 0;
    float m_amplitude = 0;
    float m_phase = 0;
};

} // namespace platform
