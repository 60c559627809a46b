/*
 * Forwards to the shop's own registration, sparing callers its header.
 */
#include "shop/shop_components.h"

#include "shop/shop.h"

namespace inkpass {

void registerShopComponents(platform::ComponentRegistry& registry) {
    registerShop(registry);
}

} // namespace inkpass
