#pragma once

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// The HUD controller, its buttons and the newbie tips.
void registerUiComponents(platform::ComponentRegistry& registry);

} // namespace inkpass
