#include "platform/audio/mixer_library.h"

#include <dlfcn.h>

#include <optional>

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
    const char* missing = nullptr; // the first function the library lacks
    const auto need = [handle, &missing](const char* name, auto& slot) {
        if (!bind(handle, name, slot) && missing == nullptr) {
            missing = name;
        }
    };
    need("Mix_OpenAudio", mixer.openAudio);
    need("Mix_CloseAudio", mixer.closeAudio);
    need("Mix_Init", mixer.init);
    need("Mix_Quit", mixer.quit);
    need("Mix_QuerySpec", mixer.queryFormat);
    need("Mix_AllocateChannels", mixer.allocateChannels);
    need("Mix_LoadWAV_RW", mixer.loadWavRw);
    need("Mix_FreeChunk", mixer.freeChunk);
    need("Mix_PlayChannelTimed", mixer.playChannelTimed);
    need("Mix_HaltChannel", mixer.haltChannel);
    need("Mix_Volume", mixer.volume);
    need("Mix_Playing", mixer.playing);
    if (missing != nullptr) {
        error = file + " has no " + missing;
        dlclose(handle); // nothing of it is used
        return std::nullopt;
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
