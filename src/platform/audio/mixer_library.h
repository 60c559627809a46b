#pragma once

#include <SDL_mixer.h>

#include <optional>
#include <string>

namespace platform {

/// The SDL_mixer functions the audio layer calls, from the library loaded when audio is first
/// opened. SDL_mixer links every codec it supports (FluidSynth and GLib, FLAC, MP3, Opus,
/// module players...): on the desktop it is loaded with dlopen then, so a run that opens no
/// mixer (headless, silent, no sound card) never loads them. The browser build links it.
struct MixerLibrary {
    int (*openAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
    void (*closeAudio)() = nullptr;
    int (*init)(int flags) = nullptr;
    void (*quit)() = nullptr;
    int (*queryFormat)(int* frequency, Uint16* format, int* channels) = nullptr;
    int (*allocateChannels)(int count) = nullptr;
    Mix_Chunk* (*loadWavRw)(SDL_RWops* source, int freeSource) = nullptr;
    void (*freeChunk)(Mix_Chunk* chunk) = nullptr;
    int (*playChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
    int (*haltChannel)(int channel) = nullptr;
    int (*volume)(int channel, int volume) = nullptr;
    int (*playing)(int channel) = nullptr;

    /// The functions of the library `file` names (empty: the build's SDL_mixer), which stays
    /// loaded to the process's end (a chunk may be freed after the mixer closed). Nothing,
    /// with `error` saying why, when it cannot be loaded or lacks a function.
    [[nodiscard]] static std::optional<MixerLibrary> load(std::string& error,
                                                          const std::string& file = {});
    /// The file load() opens when given none.
    [[nodiscard]] static std::string defaultFile();
};

} // namespace platform
