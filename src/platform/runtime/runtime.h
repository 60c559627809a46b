#pragma once

#include "platform/audio/audio_system.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class Engine;
class EventSystem;
class TweenManager;

/// How the engine services start. The defaults suit tests: a 1080x1920 screen, SDL's dummy
/// audio driver, a memory-only preference store, no trace file, the system clock.
struct RuntimeOptions {
    std::string assets;  // the asset root (also Application::dataPath); empty: keep the current
    std::string dataDir; // preference store and SDK files; empty: a memory-only store (what a
                         // run wrote stays readable after it, until the next runtime starts)
    int width = 1080;    // the window, in pixels
    int height = 1920;
    AudioMode audio = AudioMode::Dummy;
    // The process ends with the runtime: an open audio device is paused and left to the OS
    // (AudioSystem::releaseForExit) rather than closed, which waits on SDL's mixing thread.
    bool releaseAudioAtExit = false;
    std::string trace;  // a trace file to write (truncated); empty: none
    bool quiet = false; // nothing on stderr (the trace and log listeners still get every line)
    std::optional<std::int64_t> fixedClock; // Unix milliseconds the clock stands at (UTC)
    std::optional<std::uint64_t> randomSeed;
};

/// The one owner of the engine services. It starts them in dependency order (log and trace,
/// clock and random, application paths and screen, resources with the engine's component
/// types, preference store, audio, then the engine with its tweens, event system, input, the
/// store's commits and the SDK hand-over) and stops them in reverse. The static facades the
/// game uses (Input, Resources, PlayerPrefs, Time, TweenManager::current, ...) reach the
/// services it started. One runs at a time: making a second, or asking for current() when none
/// runs, throws std::logic_error.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    /// quit(), then everything stops in the reverse order of its start.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    [[nodiscard]] static Runtime& current();
    [[nodiscard]] static bool exists();

    [[nodiscard]] Engine& engine() { return *m_engine; }
    [[nodiscard]] TweenManager& tweens() { return *m_tweens; }
    [[nodiscard]] EventSystem& events() { return *m_events; }
    [[nodiscard]] const RuntimeOptions& options() const { return m_options; }
    /// False when a trace file was asked for and could not be written (logged).
    [[nodiscard]] bool traceOpen() const { return m_traceOpen; }

    /// Sends onApplicationQuit to every behaviour and tears the scene down; once.
    void quit();

private:
    void start();
    void stop();

    RuntimeOptions m_options;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<TweenManager> m_tweens;
    std::unique_ptr<EventSystem> m_events;
    bool m_traceOpen = false;
    bool m_audio = false;
};

} // namespace platform
