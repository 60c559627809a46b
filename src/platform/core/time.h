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
};

} // namespace platform
