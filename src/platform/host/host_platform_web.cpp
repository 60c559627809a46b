#include "platform/host/host_platform.h"

#include "platform/core/trace.h"
#include "platform/host/host_options.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>
#include <utility>

namespace platform {
namespace {

struct Page {
    std::function<bool()> frame;
    std::function<void()> finished;
    Connection traceView; // the page's copy of the trace, while the host runs
};

Page& page() {
    static Page p;
    return p;
}

// The page hands trace lines to its tests when it asks for them (page.js, `?trace`).
// clang-format off
EM_JS(int, pageWantsTrace, (), { return Module.inkpassTrace ? 1 : 0; });
EM_JS(void, pageTraceLine, (const char* line), { Module.inkpassTrace.push(UTF8ToString(line)); });
EM_JS(void, pageStarted, (), {
    if (Module.inkpassStarted) {
        Module.inkpassStarted();
    }
});
EM_JS(void, pageStopped, (), {
    if (Module.inkpassStopped) {
        Module.inkpassStopped();
    }
});
// clang-format on

void animationFrame() {
    if (page().frame()) {
        return;
    }
    emscripten_cancel_main_loop();
    auto finished = std::exchange(page().finished, {});
    page().frame = {};
    if (finished) {
        finished();
    }
    pageStopped(); // the game quit (Back twice): the page says so instead of a frozen picture
}

} // namespace

std::string HostPlatform::defaultDataDir() {
    return "/data"; // pre.js keeps this folder in the page's IndexedDB
}

void HostPlatform::configure(HostOptions& options) {
    if (options.dataDir.empty()) {
        options.dataDir = defaultDataDir();
    }
    // The page's CSS sizes the canvas (page.css); the game starts at that size, so the first
    // layout is already the one on screen.
    double width = 0;
    double height = 0;
    if (emscripten_get_element_css_size("#canvas", &width, &height) == EMSCRIPTEN_RESULT_SUCCESS &&
        width >= 1 && height >= 1) {
        options.width = static_cast<int>(width);
        options.height = static_cast<int>(height);
    }
}

void HostPlatform::opening() {
    if (pageWantsTrace() != 0 && !page().traceView.connected()) {
        page().traceView = Trace::addObserver([](const Trace::Fields& line) {
            pageTraceLine(
                line.dump(-1, ' ', false, Trace::Fields::error_handler_t::replace).c_str());
        });
    }
}

void HostPlatform::started() {
    pageStarted();
}

void HostPlatform::stopping() {
    page().traceView.disconnect();
}

void HostPlatform::runFrames(std::function<bool()> frame, std::function<void()> finished) {
    page().frame = std::move(frame);
    page().finished = std::move(finished);
    // 0 frames a second: the browser's animation frames. Simulating an endless loop throws
    // past the callers, so their stack is gone from here on (HostSetup says so).
    emscripten_set_main_loop(animationFrame, 0, 1);
}

} // namespace platform
