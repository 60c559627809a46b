#include "game_components.h"

#include "gameplay/gameplay_components.h"

namespace inkpass {

void registerGameComponents(platform::ComponentRegistry& registry) {
    registerGameplayComponents(registry);
}

} // namespace inkpass
