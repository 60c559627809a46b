#pragma once

// Private to the audio module: what an AudioClip holds when a mixer decoded it.
#include "platform/audio/audio_clip.h"

#include <SDL_mixer.h>

#include <memory>

namespace platform {

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

struct AudioClip::Samples {
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
};

} // namespace platform
