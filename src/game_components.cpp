#include "game_components.h"

#include "ads/sound_and_ad_components.h"
#include "gameplay/gameplay_components.h"

namespace inkpass {

void registerGameComponents(platform::ComponentRegistry& registry) {
    registerSoundAndAdComponents(registry);
    registerGameplayComponents(registry);
}

} // namespace inkpass
