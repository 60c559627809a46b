#include "platform/audio/handheld.h"

#include "platform/core/engine.h"
#include "platform/core/trace.h"

namespace platform {
namespace {

std::function<void()>& handler() {
    static std::function<void()> h;
    return h;
}

} // namespace

void Handheld::vibrate() {
    Trace::write("vibrate");
    // A copy: the handler may replace itself.
    const auto run = handler();
    if (run) {
        Engine::guarded(nullptr, run);
    }
}

void Handheld::setVibrationHandler(std::function<void()> next) {
    handler() = std::move(next);
}

} // namespace platform
