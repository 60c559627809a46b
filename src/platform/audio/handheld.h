#pragma once

#include "platform/core/connection.h"

#include <functional>

namespace platform {

/// The device's one-shot vibration. A phone build plugs its vibrator in as the handler; the
/// desktop host sets one that shakes the game view briefly.
class Handheld {
public:
    /// Records a `vibrate` trace line and runs the handler (none set: nothing to shake). An
    /// exception from the handler is logged and goes no further.
    static void vibrate();
    /// Replaces the handler until the returned connection is released (which removes it,
    /// unless a later call replaced it already).
    static Connection setVibrationHandler(std::function<void()> handler);
};

} // namespace platform
