/*
 * Fills the mixer's function table with the SDL_mixer functions linked into the program, so no
 * symbol is looked up at run time; the table is built on the first load and each successful call
 * returns a copy.
 */
#include "platform/audio/mixer_library.h"

namespace platform {

std::string MixerLibrary::defaultFile() {
    return "SDL_mixer (linked)";
}

std::optional<MixerLibrary> MixerLibrary::load(std::string& error, const std::string& file) {
    // The page's code is one module: SDL_mixer is linked in, and nothing else can be loaded.
    static const MixerLibrary linked = [] {
        MixerLibrary mixer;
        mixer.openAudio = Mix_OpenAudio;
        mixer.closeAudio = Mix_CloseAudio;
        mixer.init = Mix_Init;
        mixer.quit = Mix_Quit;
        mixer.queryFormat = Mix_QuerySpec;
        mixer.allocateChannels = Mix_AllocateChannels;
        mixer.loadWavRw = Mix_LoadWAV_RW;
        mixer.freeChunk = Mix_FreeChunk;
        mixer.playChannelTimed = Mix_PlayChannelTimed;
        mixer.haltChannel = Mix_HaltChannel;
        mixer.volume = Mix_Volume;
        mixer.playing = Mix_Playing;
        return mixer;
    }();
    // Only an empty name succeeds: even the text from defaultFile(), passed back in, ends in this
    // error.
    if (!file.empty()) {
        error = "the browser build loads no library (" + file + ")";
        return std::nullopt;
    }
    error.clear();
    return linked;
}

} // namespace platform
