#include "ads/sound_and_ad_components.h"

#include "ads/ad_manager.h"
#include "audio/sound_manager.h"
#include "platform/resources/component_registry.h"

namespace inkpass {

void registerSoundAndAdComponents(platform::ComponentRegistry& registry) {
    registry.add<SoundManager>("SoundManager");
    registry.add<ADManager>("ADManager");
}

} // namespace inkpass
