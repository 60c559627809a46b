#include "platform/sdk/browser_timer_executor.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

BrowserTimerExecutor::BrowserTimerExecutor() : m_start(emscripten_get_now() / 1000.0) {}

BrowserTimerExecutor::~BrowserTimerExecutor() {
    if (m_timer != 0) {
        emscripten_clear_timeout(m_timer);
    }
}

void BrowserTimerExecutor::post(double delaySeconds, std::function<void()> task) {
    if (!task) {
        return;
    }
    m_tasks.push(Task{now() + std::max(0.0, delaySeconds), m_sequence++, std::move(task)});
    arm();
}

double BrowserTimerExecutor::now() const {
    return emscripten_get_now() / 1000.0 - m_start;
}

void BrowserTimerExecutor::arm() {
    if (m_running || m_tasks.empty()) {
        return;
    }
    const double due = m_tasks.top().due;
    if (m_timer != 0) {
        if (m_armedFor <= due) {
            return; // the armed timer comes first anyway
        }
        emscripten_clear_timeout(m_timer);
    }
    const double waitMs = std::max(0.0, std::ceil((due - now()) * 1000.0));
    m_armedFor = due;
    m_timer = emscripten_set_timeout(&BrowserTimerExecutor::fire, waitMs, this);
}

void BrowserTimerExecutor::fire(void* self) {
    auto* executor = static_cast<BrowserTimerExecutor*>(self);
    executor->m_timer = 0;
    executor->runDue();
}

void BrowserTimerExecutor::runDue() {
    m_running = true;
    // Timers may fire a little early; what is due within that slack runs now.
    constexpr double kSlack = 0.001;
    while (!m_tasks.empty() && m_tasks.top().due <= now() + kSlack) {
        auto run = m_tasks.top().run;
        m_tasks.pop();
        try {
            run();
        } catch (...) {
            // The SDKs catch their listeners' errors and report them on the main queue; this
            // only keeps the queue going.
        }
    }
    m_running = false;
    arm();
}

} // namespace platform
