#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

/// What a look for somewhere to play sound reads: the environment and whether a path exists.
struct SoundOutputProbe {
    std::function<std::string(const char* name)> env;    // "" when unset
    std::function<bool(const std::string& path)> exists; // a file, socket or folder
    std::function<std::vector<std::string>(const std::string& folder)> names; // its entries
};

/// Whether this machine has a sound card or a sound server to play through: an ALSA playback
/// device under /dev/snd, or a PulseAudio or PipeWire server (PULSE_SERVER, or their sockets
/// in XDG_RUNTIME_DIR). A driver named in SDL_AUDIODRIVER counts as present: the user asked
/// for it. Without any, opening a device only makes ALSA print its probing to stderr.
[[nodiscard]] bool soundOutputPresent(const SoundOutputProbe& probe);

/// The same for this process (the real environment and file system). Always true where the
/// platform's audio is no device file (the browser).
[[nodiscard]] bool soundOutputPresent();

} // namespace platform
