#pragma once

#include "platform/core/coroutine.h"

#include <cstdint>
#include <exception>
#include <utility>

namespace platform {

/// A routine: a coroutine the engine resumes on the main thread in the update phase.
///   Routine blink() { for (;;) { co_await WaitForSeconds{0.5F}; toggle(); } }
/// Start it with Behaviour::startCoroutine; it owns its frame until the engine takes it.
class Routine {
public:
    struct promise_type {
        double wakeTime = 0.0;   // game time to resume at
        long long wakeFrame = 0; // frame to resume at (at least the next one)
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : m_handle(handle) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    /// Gives up ownership of the coroutine frame (to the engine).
    Handle release() { return std::exchange(m_handle, {}); }

private:
    void reset() {
        if (m_handle) {
            m_handle.destroy();
            m_handle = {};
        }
    }
    Handle m_handle;
};

/// Identifies a running routine for stopCoroutine; zero is none.
struct RoutineHandle {
    std::uint64_t id = 0;
    [[nodiscard]] bool isNull() const { return id == 0; }
};

/// Suspends until `seconds` of game time have passed (at least until the next frame).
struct WaitForSeconds {
    float seconds = 0.0F;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

/// Suspends until the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

} // namespace platform
