#pragma once

#include "platform/host/host_options.h"

#include <functional>
#include <vector>

namespace platform {

class ComponentRegistry;
class Engine;

/// What the game hands the host: its component types, its own command-line options, and
/// calls at the start (engine, scene and input are up) and at the end (before quit).
struct HostSetup {
    std::function<void(ComponentRegistry&)> registerComponents;
    std::vector<HostOption> options;
    /// The keys the game answers, for --help.
    std::vector<KeyHelp> keys;
    /// After the options were read, before anything starts (the game may adjust them).
    std::function<void(HostOptions&)> configure;
    /// After the engine, the stores and the components are up, just before the scene loads:
    /// the game may start decoding what its first frame shows (Resources::prefetchPicture).
    std::function<void(Engine&)> loading;
    std::function<void(Engine&, const HostOptions&)> started;
    std::function<void(Engine&)> quitting;
};

/// The program: reads the options, opens the window (or an offscreen target with
/// --headless), loads the scene and runs frames until the window closes, the game quits or
/// --frames is reached. Returns the exit code: 2 for bad options, 1 when there was no scene to
/// run, 0 otherwise. `setup` is copied; its calls must not refer to the caller's stack,
/// which in the browser is gone before the first frame.
int runHost(int argc, const char* const* argv, const HostSetup& setup);

} // namespace platform
