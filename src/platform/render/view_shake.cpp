/*
 * Turns elapsed time into a fading offset: start sets the clock and the strength, and each advance
 * call spends some of the remaining time.
 */
#include "platform/render/view_shake.h"

#include <algorithm>
#include <cmath>

namespace platform {

void ViewShake::start(float duration, float amplitude) {
    m_duration = std::max(duration, 0.0F);
    m_remaining = m_duration;
    m_amplitude = std::fabs(amplitude);
    m_phase = 0;
}

Vector2 ViewShake::advance(float seconds) {
    if (m_remaining <= 0) {
        return {};
    }
    m_remaining -= std::max(seconds, 0.0F);
    if (m_remaining <= 0) {
        m_remaining = 0;
        return {};
    }
    m_phase += std::max(seconds, 0.0F);
    // Two incommensurate frequencies so the view wobbles rather than slides; linear decay.
    const float strength = m_amplitude * (m_remaining / m_duration);
    // After 0.125 of 0.25 seconds at amplitude 8, strength is 4, the limit on each axis.
    return {strength * std::sin(m_phase * 97.0F), strength * std::sin(m_phase * 71.0F + 1.3F)};
}

} // namespace platform
