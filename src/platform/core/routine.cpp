/*
 * Each wait stores in the coroutine's promise when it may resume.
 */
#include "platform/core/routine.h"

#include "platform/core/time.h"

namespace platform {

void WaitForSeconds::await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().wakeTime = Time::time() + static_cast<double>(seconds);
    handle.promise().wakeFrame = Time::frameCount() + 1;
}

void NextFrame::await_suspend(Routine::Handle handle) const noexcept {
    // Overwrites the time left by an earlier wait in the same routine.
    handle.promise().wakeTime = 0.0;
    handle.promise().wakeFrame = Time::frameCount() + 1;
}

} // namespace platform
