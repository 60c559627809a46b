#pragma once

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// The framework's scene components: HideSelf, ObjectHideChildren and the on-screen log view.
void registerFrameworkComponents(platform::ComponentRegistry& registry);

} // namespace inkpass
