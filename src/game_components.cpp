/*
 * Hands one component registry to the framework, data, sound and ad, gameplay, UI, shop and tools
 * registration functions in that order, so that a caller needs a single call for all these groups.
 */
#include "game_components.h"

#include "ads/sound_and_ad_components.h"
#include "data/data_components.h"
#include "framework/framework_components.h"
#include "gameplay/gameplay_components.h"
#include "shop/shop_components.h"
#include "tools/tools_components.h"
#include "ui/ui_components.h"

namespace inkpass {

void registerGameComponents(platform::ComponentRegistry& registry) {
    registerFrameworkComponents(registry);
    registerDataComponents(registry);
    registerSoundAndAdComponents(registry);
    registerGameplayComponents(registry);
    registerUiComponents(registry);
    registerShopComponents(registry);
    registerToolsComponents(registry);
}

} // namespace inkpass
