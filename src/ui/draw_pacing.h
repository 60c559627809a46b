#pragma once

namespace inkpass {

/// The pauses between the steps of a brush or colour draw. The first `plainSteps + 1` steps
/// wait the base pause; each later one first doubles the extra pause, then waits the base plus
/// it, so the draw slows down before it stops.
class DrawPacing {
public:
    DrawPacing(long long plainSteps, float extraSeed) : m_counter(plainSteps), m_extra(extraSeed) {}

    /// The pause after the next step; `waitTime` is read at each step.
    [[nodiscard]] float next(float waitTime) {
        if (m_counter >= 0) {
            --m_counter;
            return waitTime;
        }
        m_extra *= 2.0F;
        return waitTime + m_extra;
    }

private:
    long long m_counter;
    float m_extra;
};

} // namespace inkpass
