#pragma once

namespace platform {

class ComponentRegistry;

/// The plain Transform: `position`, `rotation` (Euler degrees) and `scale`, all local.
void registerTransform(ComponentRegistry& registry);

} // namespace platform
