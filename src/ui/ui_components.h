#pragma once

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// The HUD controller and its buttons.
void registerUiComponents(platform::ComponentRegistry& registry);

} // namespace inkpass
