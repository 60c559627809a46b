#pragma once

#include "platform/sdk/sdk_executor.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace platform {

/// An SdkExecutor driven by hand, for tests and single-threaded hosts: tasks run on the thread
/// that calls `advance`, when its clock passes their time. No real time passes.
class ManualExecutor final : public SdkExecutor {
public:
    void post(double delaySeconds, std::function<void()> task) override;
    [[nodiscard]] double now() const override;

    /// Moves the clock on by `seconds`, running every task that falls due on the way, each
    /// with the clock at its own time (tasks they post run too if due). Returns how many ran.
    std::size_t advance(double seconds);
    /// Runs what is due now (zero-delay tasks).
    std::size_t runDue() { return advance(0.0); }
    [[nodiscard]] std::size_t pendingCount() const;

private:
    struct Task {
        double due;
        std::uint64_t sequence;
        std::function<void()> run;
    };

    mutable std::mutex m_mutex;
    std::vector<Task> m_tasks;
    double m_now = 0.0;
    std::uint64_t m_sequence = 0;
};

} // namespace platform
