#include "platform/ui/graphic_raycaster.h"

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace platform {

namespace {

bool hits(const Graphic& graphic, Vector2 point) {
    return graphic.raycastTarget() && graphic.isActiveAndEnabled() && graphic.raycast(point);
}

/// Walks canvases and their graphics from the top down; `visit` returns false to stop.
template <class Visit> void topDown(const Scene& scene, Vector2 point, Visit&& visit) {
    const std::vector<Canvas*> canvases = Canvas::activeCanvases(scene);
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const std::vector<Graphic*>& graphics = (*canvas)->graphicsInDrawOrder();
        for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic) {
            if (hits(**graphic, point) && !visit(**graphic)) {
                return;
            }
        }
    }
}

} // namespace

Graphic* GraphicRaycaster::raycast(const Scene& scene, Vector2 screenPoint) {
    Graphic* found = nullptr;
    topDown(scene, screenPoint, [&found](Graphic& graphic) {
        found = &graphic;
        return false;
    });
    return found;
}

std::vector<Graphic*> GraphicRaycaster::raycastAll(const Scene& scene, Vector2 screenPoint) {
    std::vector<Graphic*> found;
    topDown(scene, screenPoint, [&found](Graphic& graphic) {
        found.push_back(&graphic);
        return true;
    });
    return found;
}

} // namespace platform
