#pragma once

#include "platform/math/vector2.h"

#include <vector>

namespace platform {

class Graphic;
class Scene;

/// Finds the graphics under a screen point (window pixels, origin bottom left): only those
/// active and enabled with raycastTarget on, in reverse draw order, so the one drawn last
/// (topmost) comes first. Hit tests use each graphic's world rect, rotation included.
class GraphicRaycaster {
public:
    [[nodiscard]] static Graphic* raycast(const Scene& scene, Vector2 screenPoint);
    /// Every hit, topmost first.
    [[nodiscard]] static std::vector<Graphic*> raycastAll(const Scene& scene, Vector2 screenPoint);
};

} // namespace platform
