#include "platform/ui/graphic_raycaster.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

#include <algorithm>

namespace platform {

namespace {

/// A hit with where it is drawn: its canvas's place in the draw order, then its place in the
/// canvas's depth-first walk (the later, the more on top).
struct Hit {
    Graphic* graphic;
    std::size_t canvas;
    std::vector<int> order;
    bool exact; // over the rect itself, not only a small control's widened box
};

/// The graphic's place in its canvas's walk: one entry per object below the canvas (its
/// sibling index + 1), then 0 and the graphic's index among its object's components, so an
/// object's graphics come before its children's, as they are drawn.
std::vector<int> drawOrderKey(const Graphic& graphic, const Transform& canvasRoot) {
    std::vector<int> key;
    const GameObject& object = graphic.gameObject();
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i].get() == &graphic) {
            key.push_back(static_cast<int>(i));
            break;
        }
    }
    key.push_back(0);
    for (const Transform* t = &graphic.transform(); t != &canvasRoot && t->parent() != nullptr;
         t = t->parent()) {
        key.push_back(t->getSiblingIndex() + 1);
    }
    std::reverse(key.begin(), key.end());
    return key;
}

/// Every hit under `point`, topmost first. Only raycast targets are looked at, so the cost of
/// a raycast does not grow with the graphics that never catch the pointer (a stroke's
/// segments).
std::vector<Hit> hitsAt(const Scene& scene, Vector2 point) {
    const std::vector<Canvas*> canvases = Canvas::activeCanvases(scene);
    for (Canvas* canvas : canvases) {
        canvas->refreshLayout(); // hit tests use the layout of the current window size
    }
    std::vector<Hit> hits;
    for (Graphic* graphic : Graphic::raycastTargets()) {
        if (!graphic->isActiveAndEnabled() || !graphic->raycast(point)) {
            continue;
        }
        // Drawn only by a root canvas of this scene that is itself drawn.
        Canvas* canvas = graphic->canvas();
        const auto at = std::find(canvases.begin(), canvases.end(), canvas);
        if (at == canvases.end()) {
            continue;
        }
        hits.push_back({graphic, static_cast<std::size_t>(at - canvases.begin()),
                        drawOrderKey(*graphic, canvas->transform()), graphic->hitsExactly(point)});
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.canvas != b.canvas ? a.canvas > b.canvas : a.order > b.order;
    });
    // Small controls side by side have widened boxes that overlap: a finger right on one of
    // them gets that one, not a neighbour drawn later whose box only reaches over it.
    if (!hits.empty() && !hits.front().exact) {
        const auto exact = std::find_if(hits.begin(), hits.end(), [](const Hit& h) {
            return h.exact && h.graphic->minHitSize() > 0.0F;
        });
        if (exact != hits.end()) {
            std::rotate(hits.begin(), exact, exact + 1);
        }
    }
    return hits;
}

} // namespace

Graphic* GraphicRaycaster::raycast(const Scene& scene, Vector2 screenPoint) {
    const std::vector<Hit> hits = hitsAt(scene, screenPoint);
    return hits.empty() ? nullptr : hits.front().graphic;
}

std::vector<Graphic*> GraphicRaycaster::raycastAll(const Scene& scene, Vector2 screenPoint) {
    std::vector<Graphic*> found;
    for (const Hit& hit : hitsAt(scene, screenPoint)) {
        found.push_back(hit.graphic);
    }
    return found;
}

} // namespace platform
