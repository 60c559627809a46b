/*
 * Runs posted tasks one at a time on a dedicated thread. post puts a task with its due time into a
 * queue and wakes the loop, which sleeps until the earliest one is due. The mutex guards the queue
 * and the stop flag.
 */
#include "platform/sdk/worker_thread_executor.h"

#include <algorithm>
#include <utility>

namespace platform {

// The thread uses the other members at once, so m_thread must stay declared last.
WorkerThreadExecutor::WorkerThreadExecutor() : m_thread([this] { loop(); }) {}

WorkerThreadExecutor::~WorkerThreadExecutor() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void WorkerThreadExecutor::post(double delaySeconds, std::function<void()> task) {
    if (!task) {
        return;
    }
    const auto delay = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(std::max(0.0, delaySeconds)));
    {
        const std::lock_guard lock(m_mutex);
        m_tasks.push(Task{Clock::now() + delay, m_sequence++, std::move(task)});
    }
    // The loop may be sleeping towards a later task; waking it makes it look at the earliest due
    // time again.
    m_wake.notify_all();
}

double WorkerThreadExecutor::now() const {
    return std::chrono::duration<double>(Clock::now() - m_start).count();
}

bool WorkerThreadExecutor::isWorkerThread() const {
    return std::this_thread::get_id() == m_thread.get_id();
}

void WorkerThreadExecutor::loop() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_tasks.empty()) {
            m_wake.wait(lock);
            continue;
        }
        const auto due = m_tasks.top().due;
        if (Clock::now() < due) {
            m_wake.wait_until(lock, due);
            continue;
        }
        auto run = m_tasks.top().run;
        m_tasks.pop();
        // Released so that the task can call post itself without deadlocking.
        lock.unlock();
        try {
            run();
        } catch (...) {
            // Nothing on this thread may log; SDKs catch their listeners' errors and report
            // them on the main thread, so this is the last resort that keeps the thread alive.
        }
        lock.lock();
    }
}

} // namespace platform
