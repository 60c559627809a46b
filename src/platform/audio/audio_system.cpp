#include "platform/audio/audio_system.h"

#include "platform/audio/mixer_backend.h"
#include "platform/audio/mixer_library.h"
#include "platform/audio/silent_backend.h"
#include "platform/audio/sound_output.h"
#include "platform/core/debug_log.h"

#include <SDL.h>

#include <optional>

namespace platform {
namespace {

struct AudioState {
    std::shared_ptr<AudioBackend> backend;
    std::optional<MixerLibrary> mixer; // loaded when a mixer is first opened
    std::string mixerFile;             // empty: the build's SDL_mixer
    bool initialised = false;
    bool mixing = false;
    bool leftOpen = false; // released for exit: the device is still open, paused
    bool driverUp = false; // a driver that opened no device, kept: quitting it waits (below)
    bool warnedUninitialised = false;
};

AudioState& state() {
    static AudioState s;
    return s;
}

constexpr int kFrequency = 44100;
// In sample frames: 1024 at 44100 Hz is about 23 ms. A larger chunk delays sounds, a smaller one
// risks gaps.
constexpr int kChunkSize = 1024;

enum class Opened { Mixer, NoLibrary, NoDriver, NoDevice };

/// Loads SDL_mixer the first time sound is wanted; false (logged once) when it cannot be.
bool loadMixer(AudioState& s) {
    if (s.mixer) {
        return true;
    }
    std::string error;
    s.mixer = MixerLibrary::load(error, s.mixerFile);
    if (!s.mixer) {
        Debug::logWarning("audio: cannot load SDL_mixer (" + error + "); playing without sound");
    }
    return s.mixer.has_value();
}

/// Opens SDL audio and the mixer on `driver` (null: SDL's own choice). Logs why not. A driver
/// that came up but opened no device stays up (NoDevice): quitting ALSA's waits for its
/// hotplug thread's 100 ms sleep.
Opened openMixer(AudioState& s, const char* driver) {
    if (!loadMixer(s)) {
        return Opened::NoLibrary;
    }
    if (driver != nullptr) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    }
    const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (driver != nullptr) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER); // a later init chooses afresh
    }
    if (initialised != 0) {
        Debug::logWarning(std::string("audio: no audio driver") +
                          (driver != nullptr ? std::string(" ") + driver : std::string()) + ": " +
                          SDL_GetError());
        return Opened::NoDriver;
    }
    if (s.mixer->openAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        Debug::logWarning(
            std::string("audio: cannot open the mixer on ") +
            (SDL_GetCurrentAudioDriver() != nullptr ? SDL_GetCurrentAudioDriver() : "?") + ": " +
            SDL_GetError()); // SDL_mixer reports through SDL's error
        return Opened::NoDevice;
    }
    s.mixer->init(MIX_INIT_OGG);
    return Opened::Mixer;
}

} // namespace

bool AudioSystem::init(AudioMode mode) {
    shutdown();
    auto& s = state();
    s.initialised = true;
    Opened opened = Opened::NoDriver;
    bool noOutput = false;
    if (mode == AudioMode::Device && !soundOutputPresent()) {
        // Nowhere to play: probing ALSA would only fill stderr with its complaints, and a mixer
        // on the dummy driver would only cost its thread. Sources keep time silently.
        noOutput = true;
        Debug::log("audio: no sound card or sound server; playing without sound");
    } else if (mode == AudioMode::Device) {
        opened = openMixer(s, nullptr);
        // No driver at all: the dummy one mixes into nothing. A driver without a device
        // stays up, and sources keep time silently instead of waiting for it to go.
        if (opened == Opened::NoDriver) {
            opened = openMixer(s, "dummy");
        }
    } else if (mode == AudioMode::Dummy) {
        opened = openMixer(s, "dummy");
        if (opened == Opened::NoDevice) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    s.driverUp = opened == Opened::NoDevice && mode == AudioMode::Device;
    const bool open = opened == Opened::Mixer;
    if (open) {
        const char* driver = SDL_GetCurrentAudioDriver();
        s.backend = std::make_shared<MixerBackend>(*s.mixer, driver != nullptr ? driver : "?");
        s.mixing = true;
    } else {
        s.backend = std::make_shared<SilentBackend>();
        if (mode != AudioMode::Silent && !noOutput && opened != Opened::NoLibrary) {
            Debug::logWarning("audio: no mixer could be opened; playing without sound");
        }
    }
    if (!noOutput) {
        Debug::log("audio: " + s.backend->name());
    }
    return open;
}

void AudioSystem::shutdown() {
    auto& s = state();
    if (s.mixing || s.leftOpen) {
        s.backend.reset(); // halts its channels while the mixer is still open
        s.mixer->closeAudio();
        s.mixer->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else if (s.driverUp) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.backend.reset();
    s.mixing = false;
    s.leftOpen = false;
    s.driverUp = false;
    s.initialised = false;
}

bool AudioSystem::releaseForExit() {
    auto& s = state();
    if (!s.mixing && s.driverUp) {
        s.backend.reset();
        s.initialised = false;
        return true; // the driver without a device stays up too
    }
    if (!s.mixing) {
        shutdown();
        return false;
    }
    s.backend.reset(); // halts its channels
    SDL_PauseAudio(1);
    s.mixing = false;
    s.leftOpen = true;
    s.initialised = false;
    return true;
}

bool AudioSystem::isMixing() {
    return state().mixing;
}

const MixerLibrary* AudioSystem::mixer() {
    const auto& s = state();
    return s.mixing && s.mixer ? &*s.mixer : nullptr;
}

void AudioSystem::useMixerLibrary(std::string file) {
    auto& s = state();
    if (s.mixing || s.leftOpen) {
        return; // an open mixer keeps the library it was opened with
    }
    s.mixerFile = std::move(file);
    s.mixer.reset(); // the next init loads it
}

std::string AudioSystem::description() {
    return backend()->name();
}

std::shared_ptr<AudioBackend> AudioSystem::backend() {
    auto& s = state();
    // Keeps the result non-null before init() and after shutdown(). The warning comes once per
    // process, as shutdown() does not clear its flag.
    if (!s.backend) {
        if (!s.warnedUninitialised) {
            s.warnedUninitialised = true;
            Debug::logWarning("audio: AudioSystem::init was not called; sources keep time "
                              "without sound");
        }
        s.backend = std::make_shared<SilentBackend>();
    }
    return s.backend;
}

} // namespace platform
