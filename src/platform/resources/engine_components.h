#pragma once

namespace platform {

class ComponentRegistry;

/// The engine's own component types (transforms, canvas and widgets, audio source), each
/// through the registration function next to it.
void registerEngineComponents(ComponentRegistry& registry);

} // namespace platform
