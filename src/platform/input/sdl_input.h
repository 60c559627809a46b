#pragma once

union SDL_Event;

namespace platform {

/// Feeds Input from SDL events: mouse, touch (fingers in window pixels), wheel, the Escape /
/// Back and Home keys, and the mouse leaving the window. Mouse events SDL makes up from
/// touches are dropped, so a finger is one pointer, not two.
class SdlInput {
public:
    /// True when the event was input (and queued).
    static bool handle(const SDL_Event& event);
};

} // namespace platform
