#pragma once

#include <functional>

namespace platform {

/// The device's one-shot vibration. A phone build plugs its vibrator in as the handler; the
/// desktop host sets one that shakes the game view briefly.
class Handheld {
public:
    /// Records a `vibrate` trace line and runs the handler (none set: nothing to shake). An
    /// exception from the handler is logged and goes no further.
    static void vibrate();
    /// Replaces the handler; an empty function removes it.
    static void setVibrationHandler(std::function<void()> handler);
};

} // namespace platform
