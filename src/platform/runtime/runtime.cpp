/*
 * Brings the process-wide services up in a fixed order and takes them down again, with a
 * file-level pointer marking the one live instance. The constructor claims that pointer and runs
 * start(); the destructor, or a start that throws, runs stop() and frees it. stop() must therefore
 * cope with a half-started runtime, where the engine, tweens and event system may still be null.
 */
#include "platform/runtime/runtime.h"

#include "platform/core/application.h"
#include "platform/core/clock.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/trace.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/immediate_lines.h"
#include "platform/resources/engine_components.h"
#include "platform/resources/resources.h"
#include "platform/sdk/main_thread_dispatcher.h"
#include "platform/sdk/sdk.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/event_system.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace platform {
namespace {

Runtime* s_current = nullptr;

} // namespace

Runtime::Runtime(RuntimeOptions options) : m_options(std::move(options)) {
    if (s_current != nullptr) {
        throw std::logic_error("a platform::Runtime is running already: one at a time; destroy "
                               "it before making another");
    }
    // Claimed before start(), so current() already answers while services come up, though the
    // engine is null until start() makes it.
    s_current = this;
    // C++ runs no destructor for an object whose constructor throws, so the catch does that work
    // itself.
    try {
        start();
    } catch (...) {
        stop(); // what started goes again, so a failed start leaves nothing behind
        s_current = nullptr;
        throw;
    }
}

// The pointer is cleared last, so code run by the teardown can still call current().
Runtime::~Runtime() {
    stop();
    s_current = nullptr;
}

Runtime& Runtime::current() {
    if (s_current == nullptr) {
        throw std::logic_error("no platform::Runtime is running: the host or the test fixture "
                               "makes one, and the services end with it");
    }
    return *s_current;
}

bool Runtime::exists() {
    return s_current != nullptr;
}

void Runtime::start() {
    // The log and the trace first: everything after may report.
    if (m_options.quiet) {
        Debug::setQuiet(true);
    }
    if (!m_options.trace.empty()) {
        m_traceOpen = Trace::open(m_options.trace);
    }
    if (m_options.fixedClock) {
        Clock::setFixed(*m_options.fixedClock, 0);
    }
    if (m_options.randomSeed) {
        Random::seed(*m_options.randomSeed);
    }
    if (!m_options.assets.empty()) {
        Application::setDataPath(m_options.assets);
        Resources::setRoot(m_options.assets);
    }
    Application::setPersistentDataPath(m_options.dataDir);
    Application::clearQuitRequest();
    Screen::setSize(m_options.width, m_options.height);
    Screen::clearBannerInset(); // a banner of an earlier run in this process is gone
    Resources::clearCache();
    registerEngineComponents(Resources::components());

    if (m_options.dataDir.empty()) {
        PlayerPrefs::close(); // memory only, starting empty
    } else {
        // With an error_code a directory that cannot be made does not throw, and the store is
        // opened either way.
        std::error_code error;
        std::filesystem::create_directories(m_options.dataDir, error);
        PlayerPrefs::open(m_options.dataDir);
    }
    m_audio = AudioSystem::init(m_options.audio);

    // The tween manager is built on the engine, so the engine comes first here and goes last in
    // stop().
    m_engine = std::make_unique<Engine>();
    m_tweens = std::make_unique<TweenManager>(*m_engine);
    m_events = std::make_unique<EventSystem>();
    Input::reset();
    Input::attach(*m_engine, m_events.get());
    PlayerPrefs::attach(*m_engine);
    MainThreadDispatcher::shared().attach(*m_engine); // SDK callbacks run before updates
}

// Leaves the engine object in place, so engine() stays valid until stop() resets it.
void Runtime::quit() {
    if (m_engine) {
        m_engine->quit();
    }
}

void Runtime::stop() {
    quit();
    // Input was given a raw pointer to the event system, so it lets go before that is destroyed.
    Input::detach();
    Input::reset();
    m_events.reset();
    m_tweens.reset();
    m_engine.reset();
    // After the engine: what the quit and the teardown wrote, destructors included, is kept.
    if (m_options.dataDir.empty()) {
        PlayerPrefs::save(); // memory only: what the run wrote stays readable until the next
    } else {
        PlayerPrefs::close();
    }
    GL::clear(); // immediate-mode lines nobody drew
    Resources::clearCache();
    if (m_options.releaseAudioAtExit) {
        (void)AudioSystem::releaseForExit();
    } else {
        AudioSystem::shutdown();
    }
    Sdk::reset();
    Application::clearQuitRequest();
    // The clock, trace and quiet settings are global, so they are undone only if this run's
    // options set them: a host that went quiet itself stays quiet. Trace and log come last, so the
    // teardown above can still report.
    if (m_options.fixedClock) {
        Clock::useSystemClock();
    }
    if (!m_options.trace.empty()) {
        Trace::close();
    }
    if (m_options.quiet) {
        Debug::setQuiet(false);
    }
}

} // namespace platform
