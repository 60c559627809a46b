#pragma once

// Private to the audio module: what an AudioClip holds when a mixer decoded it.
#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer_library.h"

#include <memory>

namespace platform {

struct ChunkFree {
    void (*freeChunk)(Mix_Chunk*) = nullptr; // the library's that made the chunk
    void operator()(Mix_Chunk* chunk) const { freeChunk(chunk); }
};

struct AudioClip::Samples {
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
};

} // namespace platform
