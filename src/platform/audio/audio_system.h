#pragma once

#include <memory>
#include <string>

namespace platform {

class AudioBackend;
struct MixerLibrary;

/// How the host wants sound: a real device (falling back as below), SDL's dummy driver (a
/// mixer that mixes into nothing, for CI and --headless), or no mixer at all. On a mixer,
/// playing state follows the wall clock, as the sound does; Silent follows game time exactly,
/// which is what a run with a fixed frame time wants for repeatable traces.
enum class AudioMode { Device, Dummy, Silent };

/// Opens and closes the mixer for the host. Device tries the configured driver
/// (SDL_AUDIODRIVER or SDL's choice), then, when no driver starts, the dummy driver; when
/// none opens a mixer (a driver without a device, say), on a machine with no sound card or
/// server (soundOutputPresent: nothing is opened, one line says so), or for Silent, sources
/// play nothing but keep time by the game clock. SDL_mixer is loaded when a mixer is first
/// opened (MixerLibrary), so Silent runs never load it; when it cannot be, one line says why
/// and sources keep time silently. Never fails hard.
class AudioSystem {
public:
    /// Returns true when a mixer is open. Re-initialising shuts the previous one down first.
    static bool init(AudioMode mode = AudioMode::Device);
    static void shutdown();
    /// For the end of the process: stops every sound and leaves the device to the OS. Closing
    /// it waits for SDL's mixing thread to wake from its sleep and drain (up to three buffers,
    /// about 70 ms); paused, the thread mixes only silence until the process ends. SDL audio
    /// stays initialised, so the caller must not SDL_Quit afterwards (returns true then).
    static bool releaseForExit();

    /// True while an SDL mixer (device or dummy driver) is open.
    [[nodiscard]] static bool isMixing();
    /// The SDL_mixer library of the open mixer; null while none is open.
    [[nodiscard]] static const MixerLibrary* mixer();
    /// Which SDL_mixer library file the next init loads (empty: the build's own); ignored
    /// while a mixer is open. For tests of a missing or broken library.
    static void useMixerLibrary(std::string file);
    /// "mixer on <driver>" or "silent", for logs and stats.
    [[nodiscard]] static std::string description();

    /// What sources play through now; never null (silent before init, logged once).
    [[nodiscard]] static std::shared_ptr<AudioBackend> backend();
};

} // namespace platform
