#pragma once

#include "platform/sdk/sdk_executor.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace platform {

/// An SdkExecutor on a thread of its own, with the steady clock. Destruction drops tasks that
/// are not due yet and waits for the running one. A task that throws is dropped (it cannot
/// reach the main log from here) and the thread goes on.
class WorkerThreadExecutor final : public SdkExecutor {
public:
    WorkerThreadExecutor();
    ~WorkerThreadExecutor() override;
    WorkerThreadExecutor(const WorkerThreadExecutor&) = delete;
    WorkerThreadExecutor& operator=(const WorkerThreadExecutor&) = delete;

    void post(double delaySeconds, std::function<void()> task) override;
    [[nodiscard]] double now() const override;
    /// True on the executor's own thread.
    [[nodiscard]] bool isWorkerThread() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Task {
        Clock::time_point due;
        std::uint64_t sequence;
        std::function<void()> run;
    };
    struct Later {
        bool operator()(const Task& a, const Task& b) const {
            return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
        }
    };
    void loop();

    const Clock::time_point m_start = Clock::now();
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::priority_queue<Task, std::vector<Task>, Later> m_tasks;
    std::uint64_t m_sequence = 0;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace platform
