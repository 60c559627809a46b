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
    /// Cancels the fingers SDL went down with but no longer reports (a lift that never
    /// came). The host calls it once a frame, after handling the frame's events.
    static void releaseVanishedFingers();
    /// Text fields reach SDL's text input (the IME, a phone's keyboard) and clipboard; until
    /// then they type from the queue alone, with a clipboard of the process's own. The host
    /// installs it once SDL's video is up, and uninstalls it before SDL goes.
    static void installTextInput();
    static void uninstallTextInput();
};

} // namespace platform
