#pragma once

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// The data folder's scene component: ReadLevelData (no fields; it finds DataManager itself).
void registerDataComponents(platform::ComponentRegistry& registry);

} // namespace inkpass
