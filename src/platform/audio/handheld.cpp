#include "platform/audio/handheld.h"

#include "platform/core/engine.h"
#include "platform/core/trace.h"

namespace platform {
namespace {

// The one handler, and which connection set it: releasing an older connection leaves a newer
// handler alone.
struct Slot final : detail::SignalCore {
    std::function<void()> handler;
    std::uint64_t id = 0;
    void disconnect(std::uint64_t which) override {
        if (which == id) {
            handler = nullptr;
            id = 0;
        }
    }
};

const std::shared_ptr<Slot>& slot() {
    static const auto s = std::make_shared<Slot>();
    return s;
}

} // namespace

void Handheld::vibrate() {
    Trace::write("vibrate");
    // A copy: the handler may replace itself.
    const auto run = slot()->handler;
    if (run) {
        Engine::guarded(nullptr, run);
    }
}

Connection Handheld::setVibrationHandler(std::function<void()> handler) {
    static std::uint64_t next = 0;
    const auto& s = slot();
    s->handler = std::move(handler);
    s->id = ++next;
    return Connection(s, s->id);
}

} // namespace platform
