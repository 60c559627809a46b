/*
 * Keeps the shared list of graphics that can catch the pointer and tests whether a point hits one.
 * Each graphic remembers its slot in that list, so joining and leaving take constant time; the
 * constructor, setRaycastTarget() and the destructor all go through list(). raycast() tries the
 * exact rect first and then a box widened to the minimum hit size.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

std::vector<Graphic*>& targets() {
    // Never destroyed: graphics may outlive the statics of this file at exit.
    static auto* list = new std::vector<Graphic*>();
    return *list;
}

} // namespace

Graphic::Graphic(bool raycastTarget) {
    setRaycastTarget(raycastTarget);
}

// Leaves the list here so that it holds no pointer to a destroyed graphic.
Graphic::~Graphic() {
    list(false);
}

const std::vector<Graphic*>& Graphic::raycastTargets() {
    return targets();
}

void Graphic::setRaycastTarget(bool target) {
    m_raycastTarget = target;
    list(target);
}

// Asking for the state it already has does nothing, so a graphic is never listed twice.
void Graphic::list(bool listed) {
    std::vector<Graphic*>& all = targets();
    if (listed && m_targetSlot == kUnlisted) {
        m_targetSlot = all.size();
        all.push_back(this);
    } else if (!listed && m_targetSlot != kUnlisted) {
        // Swap-remove: O(1), and the order of the list means nothing.
        Graphic* last = all.back();
        all[m_targetSlot] = last;
        last->m_targetSlot = m_targetSlot;
        all.pop_back();
        // Has to come after the swap: when this graphic is itself the last entry, the line that
        // updates the moved entry's slot writes to this same field.
        m_targetSlot = kUnlisted;
    }
}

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

bool Graphic::hitsExactly(Vector2 screenPoint) const {
    const RectTransform* rt = rectTransform();
    return rt != nullptr && rt->containsWorldPoint(screenPoint);
}

bool Graphic::raycast(Vector2 screenPoint) const {
    if (hitsExactly(screenPoint)) {
        return true;
    }
    const RectTransform* rt = rectTransform();
    if (rt == nullptr || m_minHitSize <= 0.0F) {
        return false;
    }
    Vector2 corners[4];
    rt->getWorldCorners2D(corners);
    float left = corners[0].x;
    float right = corners[0].x;
    float bottom = corners[0].y;
    float top = corners[0].y;
    // Rotation can put any corner at an extreme, so the upright bounding box is taken over all
    // four.
    for (const Vector2 c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    // Each axis widens on its own: a 100 x 20 rect with a minimum of 44 accepts points up to 50
    // pixels sideways and 22 up or down from its centre.
    const float halfWidth = std::max(right - left, m_minHitSize) / 2.0F;
    const float halfHeight = std::max(top - bottom, m_minHitSize) / 2.0F;
    return std::abs(screenPoint.x - (left + right) / 2.0F) <= halfWidth &&
           std::abs(screenPoint.y - (bottom + top) / 2.0F) <= halfHeight;
}

} // namespace platform
