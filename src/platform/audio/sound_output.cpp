/*
 * Decides whether sound can be played from signs of an output, without opening a device:
 * environment variables first, then server sockets, then ALSA device names. The overload taking a
 * probe holds these rules and reaches the system only through the probe's functions. The other
 * one, on Linux, fills a probe from the real environment and file system and passes it on.
 */
#include "platform/audio/sound_output.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

bool soundOutputPresent(const SoundOutputProbe& probe) {
    if (!probe.env("SDL_AUDIODRIVER").empty() || !probe.env("PULSE_SERVER").empty()) {
        return true;
    }
    const std::string runtime = probe.env("XDG_RUNTIME_DIR");
    if (!runtime.empty() &&
        (probe.exists(runtime + "/pulse/native") || probe.exists(runtime + "/pipewire-0"))) {
        return true;
    }
    // ALSA names its playback devices pcmC<card>D<device>p (c: capture).
    for (const std::string& name : probe.names("/dev/snd")) {
        // pcmC0D0p matches; pcmC0D0c does not, so capture devices alone give false.
        if (name.starts_with("pcmC") && name.ends_with("p")) {
            return true;
        }
    }
    return false;
}

bool soundOutputPresent() {
#if defined(__EMSCRIPTEN__) || !defined(__linux__)
    return true;
#else
    SoundOutputProbe probe;
    probe.env = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::string(value) : std::string();
    };
    probe.exists = [](const std::string& path) {
        std::error_code error;
        return std::filesystem::exists(path, error);
    };
    probe.names = [](const std::string& folder) {
        std::vector<std::string> names;
        std::error_code error;
        // With an error_code, a missing or unreadable folder ends the loop instead of throwing.
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            names.push_back(it->path().filename().string());
        }
        return names;
    };
    return soundOutputPresent(probe);
#endif
}

} // namespace platform
