#pragma once

namespace inkpass {

/// The wait before the next automatic retry of something that keeps failing: `first` seconds
/// after the first failure, doubling with each further one up to `longest`; a success starts
/// over. Keeps a failing ad network from being asked again at once, forever.
class RetryBackoff {
public:
    static constexpr float kFirstSeconds = 1.0F;
    static constexpr float kLongestSeconds = 60.0F;

    explicit RetryBackoff(float first = kFirstSeconds, float longest = kLongestSeconds)
        : m_first(first), m_longest(longest) {}

    /// Counts one more failure and returns the wait before the next try.
    float nextDelay();
    /// A success: the next failure waits `first` again.
    void reset() { m_failures = 0; }

private:
    float m_first;
    float m_longest;
    int m_failures = 0;
};

} // namespace inkpass
