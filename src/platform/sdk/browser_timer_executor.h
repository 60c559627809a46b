#pragma once

#include "platform/sdk/sdk_executor.h"

#include <cstdint>
#include <queue>
#include <vector>

namespace platform {

/// An SdkExecutor on the browser's timers, for the page's one thread: tasks run from the
/// browser's event loop, between animation frames, in due order. One timer is armed at a
/// time, for the earliest task. Destruction drops the tasks not run yet. A task that throws
/// is dropped and the queue goes on, as on the desktop's worker thread.
class BrowserTimerExecutor final : public SdkExecutor {
public:
    BrowserTimerExecutor();
    ~BrowserTimerExecutor() override;
    BrowserTimerExecutor(const BrowserTimerExecutor&) = delete;
    BrowserTimerExecutor& operator=(const BrowserTimerExecutor&) = delete;

    void post(double delaySeconds, std::function<void()> task) override;
    [[nodiscard]] double now() const override;

private:
    struct Task {
        double due;
        std::uint64_t sequence;
        std::function<void()> run;
    };
    struct Later {
        bool operator()(const Task& a, const Task& b) const {
            return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
        }
    };
    static void fire(void* self);
    void runDue();
    void arm();

    double m_start;
    std::priority_queue<Task, std::vector<Task>, Later> m_tasks;
    std::uint64_t m_sequence = 0;
    long m_timer = 0;       // the browser's timer id, 0 when none is armed
    double m_armedFor = 0;  // the due time that timer wakes for
    bool m_running = false; // inside runDue: it arms once it is done
};

} // namespace platform
