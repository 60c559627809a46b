/*
 * Loads audio clips through the cache and asset root shared with the other Resources loaders. WAV
 * is tried before Ogg, and only a clip that loaded is stored, so a failed path is looked up again
 * on the next call.
 */
#include "platform/audio/audio_clip.h"
#include "platform/resources/asset_path.h"
#include "platform/resources/resources.h"
#include "platform/resources/resources_state.h"

namespace platform {

std::shared_ptr<AudioClip> Resources::loadAudioClip(std::string_view path) {
    State& s = state();
    if (auto cached = s.clips.find(path); cached != s.clips.end()) {
        return cached->second;
    }
    if (!isSafeAssetPath(path)) {
        reportUnsafePath(path);
        return nullptr;
    }
    auto file = findAssetFile(s.root, path, ".wav");
    if (!file) {
        file = findAssetFile(s.root, path, ".ogg");
    }
    if (!file) {
        return nullptr;
    }
    auto clip = AudioClip::loadFile(*file, std::string(path));
    if (!clip) {
        return nullptr;
    }
    s.clips.emplace(std::string(path), clip);
    return clip;
}

} // namespace platform
