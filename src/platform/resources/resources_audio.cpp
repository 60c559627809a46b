#include "platform/resources/resources.h"

namespace platform {

std::shared_ptr<AudioClip> Resources::loadAudioClip(std::string_view /*path*/) {
    return nullptr;
}

} // namespace platform
