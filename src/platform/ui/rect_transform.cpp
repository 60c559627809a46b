#include "platform/ui/rect_transform.h"

#include <cmath>
#include <vector>

namespace platform {

namespace {

float cross(Vector2 a, Vector2 b, Vector2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

bool stretched(Vector2 anchorMin, Vector2 anchorMax) {
    return anchorMin != anchorMax;
}

} // namespace

Rect RectTransform::parentRect() const {
    const auto* parentRect = dynamic_cast<const RectTransform*>(parent());
    return parentRect != nullptr ? parentRect->rect() : Rect{};
}

Rect RectTransform::rect() const {
    // size = sizeDelta + span * (parent's size), unrolled up the chain of rect transforms in
    // one loop: a hierarchy built by code can be deeper than the stack.
    Vector2 size{};
    Vector2 span{1, 1};
    for (const RectTransform* at = this; at != nullptr;
         at = dynamic_cast<const RectTransform*>(at->parent())) {
        size += Vector2::scale(span, at->m_sizeDelta);
        span = Vector2::scale(span, at->m_anchorMax - at->m_anchorMin);
        if (span == Vector2{0, 0}) {
            break; // nothing above can change the size any more
        }
    }
    return Rect{-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::anchorReference() const {
    const Rect p = parentRect();
    const Vector2 low{p.x + p.width * m_anchorMin.x, p.y + p.height * m_anchorMin.y};
    const Vector2 high{p.x + p.width * m_anchorMax.x, p.y + p.height * m_anchorMax.y};
    return low + Vector2::scale(high - low, m_pivot); // the pivot's share of the anchored span
}

void RectTransform::applyPosition() {
    const Vector2 at = anchorReference() + m_anchoredPosition;
    Transform::setLocalPosition({at.x, at.y, localPosition().z});
}

void RectTransform::layoutChildren() {
    // Children placed again; stretched ones pass the change on to theirs (their size follows
    // ours). A work list instead of recursion, as in rect().
    std::vector<RectTransform*> pending{this};
    while (!pending.empty()) {
        RectTransform* node = pending.back();
        pending.pop_back();
        for (int i = 0; i < node->childCount(); ++i) {
            if (auto* child = dynamic_cast<RectTransform*>(&node->getChild(i))) {
                child->applyPosition();
                if (stretched(child->m_anchorMin, child->m_anchorMax)) {
                    pending.push_back(child);
                }
            }
        }
    }
}

void RectTransform::parentRectChanged() {
    applyPosition();
    if (stretched(m_anchorMin, m_anchorMax)) {
        layoutChildren(); // the own size follows the parent's
    }
}

void RectTransform::setAnchorMin(Vector2 anchor) {
    m_anchorMin = anchor;
    applyPosition();
    layoutChildren();
}

void RectTransform::setAnchorMax(Vector2 anchor) {
    m_anchorMax = anchor;
    applyPosition();
    layoutChildren();
}

void RectTransform::setPivot(Vector2 pivot) {
    m_pivot = pivot;
    applyPosition();
    layoutChildren();
}

void RectTransform::setSizeDelta(Vector2 size) {
    if (size == m_sizeDelta) {
        return;
    }
    m_sizeDelta = size;
    if (stretched(m_anchorMin, m_anchorMax)) {
        applyPosition();
    }
    layoutChildren();
}

void RectTransform::setSizeWithCurrentAnchors(Vector2 size) {
    const Rect p = parentRect();
    setSizeDelta({size.x - p.width * (m_anchorMax.x - m_anchorMin.x),
                  size.y - p.height * (m_anchorMax.y - m_anchorMin.y)});
}

void RectTransform::setAnchoredPosition(Vector2 position) {
    m_anchoredPosition = position;
    applyPosition();
}

void RectTransform::setAnchoredPosition3D(Vector3 position) {
    m_anchoredPosition = {position.x, position.y};
    const Vector2 at = anchorReference() + m_anchoredPosition;
    Transform::setLocalPosition({at.x, at.y, position.z});
}

void RectTransform::setLocalPosition(Vector3 position) {
    Transform::setLocalPosition(position);
    m_anchoredPosition = Vector2{position.x, position.y} - anchorReference();
}

void RectTransform::onParentChanged() {
    // Kept world placement was already written through setLocalPosition against the new
    // parent; kept local values keep the anchored layout, as a UI template expects.
    applyPosition();
    if (stretched(m_anchorMin, m_anchorMax)) {
        layoutChildren();
    }
}

void RectTransform::takeOver(Transform& old) {
    Transform::takeOver(old);
    const Vector3 local = localPosition();
    m_anchoredPosition = Vector2{local.x, local.y} - anchorReference();
    layoutChildren();
}

void RectTransform::getLocalCorners(Vector3 out[4]) const {
    const Rect r = rect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::getWorldCorners2D(Vector2 out[4]) const {
    Vector3 world[4];
    getWorldCorners(world);
    for (int i = 0; i < 4; ++i) {
        out[i] = toVector2(world[i]);
    }
}

void RectTransform::getWorldCorners(Vector3 out[4]) const {
    getLocalCorners(out);
    const Matrix4x4& world = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) {
        out[i] = world.multiplyPoint3x4(out[i]);
    }
}

bool RectTransform::containsWorldPoint(Vector2 world) const {
    Vector2 q[4];
    getWorldCorners2D(q);
    // Twice the signed area: zero for a rect squashed flat (size or scale 0), which hits nothing.
    const float area = cross(q[0], q[1], q[2]) + cross(q[0], q[2], q[3]);
    if (std::fabs(area) < 1e-6F) {
        return false;
    }
    const float sign = area > 0 ? 1.0F : -1.0F;
    for (int i = 0; i < 4; ++i) {
        if (sign * cross(q[i], q[(i + 1) % 4], world) < 0) {
            return false;
        }
    }
    return true;
}

} // namespace platform
