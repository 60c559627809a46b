#include "platform/host/host_platform.h"

#include "platform/core/trace.h"
#include "platform/host/host_options.h"
#include "platform/prefs/player_prefs.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>
#include <utility>

namespace platform {
namespace {

struct Page {
    std::function<bool()> frame;
    std::function<void()> finished;
    Connection traceView;       // the page's copy of the trace, while the host runs
    bool announceStart = false; // the page hears of the start once a frame is drawn
    bool hidden = false;
    bool counting = false; // the page counts frames for its tests (`?trace`)
};

Page& page() {
    static Page p;
    return p;
}

// The page hands trace lines to its tests when it asks for them (page.js, `?trace`).
// clang-format off
EM_JS(int, pageWantsTrace, (), { return Module.inkpassTrace ? 1 : 0; });
EM_JS(void, pageTraceLine, (const char* line), { Module.inkpassTrace.push(UTF8ToString(line)); });
EM_JS(void, pageFrameDone, (), { Module.inkpassFrames = (Module.inkpassFrames || 0) + 1; });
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
// A hidden page is a paused game: its sound stops where it is (the audio context, which SDL
// feeds, is suspended) and comes back from there.
EM_JS(void, pageSound, (int on), {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) {
        return;
    }
    if (!on) {
        Module.inkpassSoundWasOn = context.state === "running";
        context.suspend().catch(() => {});
    } else if (Module.inkpassSoundWasOn) {
        context.resume().catch(() => {}); // still suspended before the first touch
    }
});
// clang-format on

EM_BOOL visibilityChanged(int /*type*/, const EmscriptenVisibilityChangeEvent* event,
                          void* /*data*/) {
    const bool hidden = event->hidden != 0;
    if (hidden == page().hidden || !page().frame) {
        return EM_FALSE;
    }
    page().hidden = hidden;
    Trace::write("app", {{"op", hidden ? "pause" : "resume"}});
    if (hidden) {
        // What was set this frame is committed now: a hidden page may be closed unseen.
        PlayerPrefs::onAppBackground();
        pageSound(0);
        emscripten_pause_main_loop();
    } else {
        pageSound(1);
        emscripten_resume_main_loop();
    }
    return EM_FALSE;
}

void animationFrame() {
    if (page().frame()) {
        if (page().counting) {
            pageFrameDone();
        }
        if (std::exchange(page().announceStart, false)) {
            pageStarted(); // this frame is on the canvas once the callback returns
        }
        return;
    }
    emscripten_cancel_main_loop();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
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
    page().counting = pageWantsTrace() != 0;
    if (page().counting && !page().traceView.connected()) {
        page().traceView = Trace::addObserver([](const Trace::Fields& line) {
            pageTraceLine(
                line.dump(-1, ' ', false, Trace::Fields::error_handler_t::replace).c_str());
        });
    }
}

void HostPlatform::started() {
    page().announceStart = true;
}

void HostPlatform::stopping() {
    page().traceView.disconnect();
}

void HostPlatform::runFrames(std::function<bool()> frame, std::function<void()> finished) {
    page().frame = std::move(frame);
    page().finished = std::move(finished);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
    // 0 frames a second: the browser's animation frames. Simulating an endless loop throws
    // past the callers, so their stack is gone from here on (HostSetup says so).
    emscripten_set_main_loop(animationFrame, 0, 1);
}

} // namespace platform
