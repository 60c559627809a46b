#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace platform {

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

Canvas* Graphic::canvas() const {
    Canvas* found = nullptr;
    for (Transform* t = &transform(); t != nullptr; t = t->parent()) {
        if (auto* c = t->gameObject().getComponent<Canvas>()) {
            found = c; // keep climbing: the outermost canvas is the one that draws
        }
    }
    return found;
}

bool Graphic::raycast(Vector2 screenPoint) const {
    const RectTransform* rt = rectTransform();
    return rt != nullptr && rt->containsWorldPoint(screenPoint);
}

} // namespace platform
