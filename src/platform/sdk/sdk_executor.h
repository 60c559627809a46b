#pragma once

#include <functional>

namespace platform {

/// Where an SDK's own side runs its work: a worker thread on desktop, a timer queue on the
/// web, a hand-driven clock in tests. Tasks run one at a time, in due order (post order for
/// equal times), never on the caller's stack during `post`.
class SdkExecutor {
public:
    virtual ~SdkExecutor() = default;
    /// Any thread. Runs `task` once, `delaySeconds` (>= 0) from now.
    virtual void post(double delaySeconds, std::function<void()> task) = 0;
    /// Seconds on this executor's clock (monotonic; its zero is arbitrary).
    [[nodiscard]] virtual double now() const = 0;
};

} // namespace platform
