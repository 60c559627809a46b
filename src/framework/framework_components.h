#pragma once

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// The framework's scene components (HideSelf, ObjectHideChildren); neither has fields.
void registerFrameworkComponents(platform::ComponentRegistry& registry);

} // namespace inkpass
