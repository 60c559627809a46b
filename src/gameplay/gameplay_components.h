#pragma once

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// The level loader, drawing, answer detection and tuning components.
void registerGameplayComponents(platform::ComponentRegistry& registry);

} // namespace inkpass
