#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace platform {

class Engine;

/// Hands work from other threads (SDK callbacks) to the main thread. Any thread may post; the
/// frame loop drains before updates. Each call runs once, on the main thread, in the order it
/// was posted (so in post order per posting thread); calls posted while a drain runs wait for
/// the next one. A call that throws is logged as an exception and the rest still run.
class MainThreadDispatcher {
public:
    MainThreadDispatcher();
    ~MainThreadDispatcher();
    MainThreadDispatcher(const MainThreadDispatcher&) = delete;
    MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

    /// The dispatcher the SDK implementations post to; the host attaches it to its engine.
    [[nodiscard]] static MainThreadDispatcher& shared();

    /// Any thread. Takes ownership of `call`; an empty function is ignored.
    void post(std::function<void()> call);
    /// Main thread only (the first thread that drains or attaches is taken as the main one;
    /// another thread draining is a programming error and throws std::logic_error). Runs what
    /// was queued before the call and returns how many ran.
    std::size_t drain();
    [[nodiscard]] std::size_t pendingCount() const;
    /// True on the thread that drains.
    [[nodiscard]] bool isMainThread() const;
    /// `wake` runs on the posting thread after every post, outside the queue's lock: the host
    /// wakes a frame loop that sleeps on a still screen with it. Empty: nothing runs.
    void setWakeHandler(std::function<void()> wake);

    /// Drains before the updates of every frame of `engine`. The hook does nothing once this
    /// dispatcher is gone, so either may outlive the other. Call it on the main thread.
    void attach(Engine& engine);

private:
    struct Queue;
    std::shared_ptr<Queue> m_queue;
};

} // namespace platform
