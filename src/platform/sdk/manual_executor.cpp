/*
 * Keeps delayed tasks on a simulated clock that moves only in advance, which runs them by due
 * time.
 */
#include "platform/sdk/manual_executor.h"

#include <algorithm>
#include <utility>

namespace platform {

void ManualExecutor::post(double delaySeconds, std::function<void()> task) {
    if (!task) {
        return;
    }
    const std::lock_guard lock(m_mutex);
    // A negative delay counts as zero.
    m_tasks.push_back(Task{m_now + std::max(0.0, delaySeconds), m_sequence++, std::move(task)});
}

double ManualExecutor::now() const {
    const std::lock_guard lock(m_mutex);
    return m_now;
}

std::size_t ManualExecutor::pendingCount() const {
    const std::lock_guard lock(m_mutex);
    return m_tasks.size();
}

std::size_t ManualExecutor::advance(double seconds) {
    std::unique_lock lock(m_mutex);
    const double target = m_now + std::max(0.0, seconds);
    std::size_t ran = 0;
    while (true) {
        auto next =
            std::min_element(m_tasks.begin(), m_tasks.end(), [](const Task& a, const Task& b) {
                // Equal times run in posting order.
                return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
            });
        if (next == m_tasks.end() || next->due > target) {
            break;
        }
        // With the clock at 1, a task posted with delay 2 is due at 3; advance(5) runs it at 3 and
        // ends at 6.
        m_now = std::max(m_now, next->due);
        auto run = std::move(next->run);
        m_tasks.erase(next);
        // Unlocked so the task can post or read the clock without deadlock.
        lock.unlock();
        run();
        ++ran;
        lock.lock();
    }
    m_now = target;
    return ran;
}

} // namespace platform
