#pragma once

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// Every game component type scenes and templates may name, with its fields.
void registerGameComponents(platform::ComponentRegistry& registry);

} // namespace inkpass
