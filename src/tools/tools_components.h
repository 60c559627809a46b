#pragma once

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// The drawing and camera utilities scenes may carry, with their fields.
void registerToolsComponents(platform::ComponentRegistry& registry);

} // namespace inkpass
