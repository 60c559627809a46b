#pragma once

#include <functional>
#include <string>

namespace platform {

struct HostOptions;

/// What differs between the desktop program and the page in a browser; the host does the rest
/// the same way on both.
class HostPlatform {
public:
    /// Fills in what the options left to the platform, after they were read: the data folder
    /// when --data-dir is not given (the user's data folder on desktop; in the browser a folder
    /// the page keeps in its own storage across reloads) and, in the browser, the window size,
    /// which is the canvas's size on the page.
    static void configure(HostOptions& options);
    /// The data folder when --data-dir is not given. On desktop the user's data folder by the
    /// XDG rule: $XDG_DATA_HOME/inkpass/inkpass/, else ~/.local/share/inkpass/inkpass/ (made
    /// when the store opens, not here); "inkpass-data" when neither variable is set.
    [[nodiscard]] static std::string defaultDataDir();
    /// Before anything starts: the page connects its trace view here, so it sees every line.
    static void opening();
    /// Once the scene runs, and before the host stops: the page takes down its loading line
    /// and disconnects its trace view.
    static void started();
    static void stopping();
    /// Calls `frame` once a display frame until it returns false, then `finished` once. On
    /// desktop this returns after `finished`; in the browser the page's animation frames drive
    /// `frame` and this call does not return to its caller (the objects on the stack stay).
    static void runFrames(std::function<bool()> frame, std::function<void()> finished);
};

} // namespace platform
