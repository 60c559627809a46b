#pragma once

namespace platform {

/// Game time as the running engine keeps it. All values are in seconds of game time; the host
/// decides how long a frame is (real time, or fixed with --fixed-dt).
class Time {
public:
    [[nodiscard]] static float deltaTime();
    [[nodiscard]] static double time();
    [[nodiscard]] static float fixedDeltaTime();
    [[nodiscard]] static long long frameCount();
    /// Wall-clock seconds since the program started (not game time).
    [[nodiscard]] static double realtimeSinceStartup();
    /// Something changes by itself after `seconds` of game time (Engine::wakeAfter): a still
    /// screen's frame loop, which otherwise sleeps until input, wakes by then. Ask every frame
    /// the wait goes on; nothing happens when no engine runs.
    static void wakeAfter(float seconds);
};

} // namespace platform
