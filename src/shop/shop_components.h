#pragma once

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// Lets scene files hold the shop's components.
void registerShopComponents(platform::ComponentRegistry& registry);

} // namespace inkpass
