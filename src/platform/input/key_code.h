#pragma once

namespace platform {

/// The keys the game asks about. Escape is also the phone's Back key.
enum class KeyCode {
    None,
    Escape,
    Home,
};

} // namespace platform
