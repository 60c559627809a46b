#include "platform/audio/mixer_library.h"

#include <dlfcn.h>

#include <optional>
#include <utility>

#ifndef INKPASS_MIXER_SONAME
#error "the build names SDL_mixer's shared library (INKPASS_MIXER_SONAME)"
#endif

namespace platform {

namespace {

/// Points `slot` at `name` in `handle`; false when the library has no such function.
template <class Function> bool bind(void* handle, const char* name, Function& slot) {
    void* found = dlsym(handle, name);
    if (found == nullptr) {
        return false;
    }
    // POSIX guarantees a function's address survives the trip through void*.
    slot = reinterpret_cast<Function>(found);
    return true;
}

std::optional<MixerLibrary> openLibrary(const std::string& file, std::string& error) {
    // Never closed once it serves: a chunk freed at the process's end still calls into it.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        error = why != nullptr ? why : "cannot load " + file;
        return std::nullopt;
    }
    MixerLibrary mixer;
    const std::pair<const char*, bool> bound[] = {
        {"Mix_OpenAudio", bind(handle, "Mix_OpenAudio", mixer.openAudio)},
        {"Mix_CloseAudio", bind(handle, "Mix_CloseAudio", mixer.closeAudio)},
        {"Mix_Init", bind(handle, "Mix_Init", mixer.init)},
        {"Mix_Quit", bind(handle, "Mix_Quit", mixer.quit)},
        {"Mix_QuerySpec", bind(handle, "Mix_QuerySpec", mixer.querySpec)},
        {"Mix_AllocateChannels", bind(handle, "Mix_AllocateChannels", mixer.allocateChannels)},
        {"Mix_LoadWAV_RW", bind(handle, "Mix_LoadWAV_RW", mixer.loadWavRw)},
        {"Mix_FreeChunk", bind(handle, "Mix_FreeChunk", mixer.freeChunk)},
        {"Mix_PlayChannelTimed", bind(handle, "Mix_PlayChannelTimed", mixer.playChannelTimed)},
        {"Mix_HaltChannel", bind(handle, "Mix_HaltChannel", mixer.haltChannel)},
        {"Mix_Volume", bind(handle, "Mix_Volume", mixer.volume)},
        {"Mix_Playing", bind(handle, "Mix_Playing", mixer.playing)},
    };
    for (const auto& [name, found] : bound) {
        if (!found) {
            error = file + " has no " + name;
            dlclose(handle); // nothing of it is used
            return std::nullopt;
        }
    }
    return mixer;
}

} // namespace

std::string MixerLibrary::defaultFile() {
    return INKPASS_MIXER_SONAME;
}

std::optional<MixerLibrary> MixerLibrary::load(std::string& error, const std::string& file) {
    error.clear();
    return openLibrary(file.empty() ? defaultFile() : file, error);
}

} // namespace platform
