#pragma once

namespace platform {

class ComponentRegistry;

/// Cameras and world quads: `Camera` (orthographic, orthographicSize, fieldOfView,
/// nearClipPlane, farClipPlane, rect, depth, clearFlags, backgroundColor) and `QuadRenderer`
/// (size, pivot, color, material).
void registerRenderComponents(ComponentRegistry& registry);

} // namespace platform
