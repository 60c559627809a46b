/*
 * Queues calls from many threads under one mutex and runs them in batches on a single thread.
 * post() appends a call and then wakes the host; drain(), called directly or by the hook that
 * attach() adds to the engine, takes the whole queue and runs it. The state sits in a shared
 * Queue, so the hook can hold a weak reference to it.
 */
#include "platform/sdk/main_thread_dispatcher.h"

#include "platform/core/engine.h"

#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

struct MainThreadDispatcher::Queue {
    mutable std::mutex mutex;
    std::vector<std::function<void()>> calls;
    std::optional<std::thread::id> mainThread;
    std::shared_ptr<const std::function<void()>> wake; // kept alive while a poster calls it

    void claimMainThread() {
        const std::lock_guard lock(mutex);
        const auto self = std::this_thread::get_id();
        // The first caller becomes the main thread for good, so attach() or drain() must first be
        // called from the right one.
        if (!mainThread) {
            mainThread = self;
        } else if (*mainThread != self) {
            throw std::logic_error("MainThreadDispatcher: drain runs on the main thread only; "
                                   "post the work instead");
        }
    }

    std::size_t drain() {
        claimMainThread();
        std::vector<std::function<void()>> batch;
        {
            const std::lock_guard lock(mutex);
            // The swap empties the queue in one short step, so posters do not wait while the batch
            // runs.
            batch.swap(calls);
        }
        // Outside the lock: a call may post again (it runs next drain) or take long.
        for (auto& call : batch) {
            Engine::guarded(nullptr, call);
        }
        return batch.size();
    }
};

MainThreadDispatcher::MainThreadDispatcher() : m_queue(std::make_shared<Queue>()) {}

MainThreadDispatcher::~MainThreadDispatcher() = default;

MainThreadDispatcher& MainThreadDispatcher::shared() {
    static MainThreadDispatcher dispatcher;
    return dispatcher;
}

void MainThreadDispatcher::post(std::function<void()> call) {
    if (!call) {
        return;
    }
    // Copied under the lock and called outside it: the handler may itself use the dispatcher, and
    // this copy keeps it alive if setWakeHandler() replaces it meanwhile.
    std::shared_ptr<const std::function<void()>> wake;
    {
        const std::lock_guard lock(m_queue->mutex);
        m_queue->calls.push_back(std::move(call));
        wake = m_queue->wake;
    }
    if (wake) {
        (*wake)();
    }
}

void MainThreadDispatcher::setWakeHandler(std::function<void()> wake) {
    auto handler = wake ? std::make_shared<const std::function<void()>>(std::move(wake)) : nullptr;
    const std::lock_guard lock(m_queue->mutex);
    m_queue->wake = std::move(handler);
}

std::size_t MainThreadDispatcher::drain() {
    return m_queue->drain();
}

std::size_t MainThreadDispatcher::pendingCount() const {
    const std::lock_guard lock(m_queue->mutex);
    return m_queue->calls.size();
}

// False on every thread until a first drain() or attach() has claimed one.
bool MainThreadDispatcher::isMainThread() const {
    const std::lock_guard lock(m_queue->mutex);
    return m_queue->mainThread == std::this_thread::get_id();
}

void MainThreadDispatcher::attach(Engine& engine) {
    m_queue->claimMainThread();
    std::weak_ptr<Queue> queue = m_queue;
    engine
        .addHook(FramePhase::BeforeUpdate,
                 [queue] {
                     // The locked pointer keeps the queue alive through the drain, even if a call
                     // destroys the dispatcher.
                     if (auto alive = queue.lock()) {
                         alive->drain();
                     }
                 })
        .release(); // for the engine's life: either may outlive the other
}

} // namespace platform
