/*
 * Doubles the wait per counted failure: the defaults give 1, 2, 4, 8, 16, 32, then 60.
 */
#include "ads/retry_backoff.h"

#include <algorithm>

namespace inkpass {

float RetryBackoff::nextDelay() {
    float delay = m_first;
    for (int i = 0; i < m_failures && delay < m_longest; ++i) {
        delay *= 2.0F;
    }
    ++m_failures;
    return std::min(delay, m_longest);
}

} // namespace inkpass
