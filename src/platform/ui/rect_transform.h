#pragma once

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace platform {

/// The placement of a UI element inside its parent's rectangle. Anchors (fractions of the
/// parent rect) fix a reference area; the pivot (a fraction of the own rect) is the point that
/// sits at `anchoredPosition` from the anchors' reference point, and the rect's size is the
/// anchored span of the parent plus `sizeDelta`. So with both anchors equal the size is
/// `sizeDelta`, and with stretched anchors the rect follows the parent's size.
///
/// `localPosition` (x, y) and `anchoredPosition` describe the same placement: setting one
/// overwrites the other; z is kept. The rect is in local space, with the pivot at the origin.
/// A parent without a RectTransform counts as a zero-size rect at its origin.
class RectTransform : public Transform {
public:
    RectTransform() = default;

    [[nodiscard]] Vector2 anchorMin() const { return m_anchorMin; }
    [[nodiscard]] Vector2 anchorMax() const { return m_anchorMax; }
    [[nodiscard]] Vector2 pivot() const { return m_pivot; }
    [[nodiscard]] Vector2 sizeDelta() const { return m_sizeDelta; }
    [[nodiscard]] Vector2 anchoredPosition() const { return m_anchoredPosition; }
    /// Keeps anchoredPosition; the rect and the children's placement follow.
    void setAnchorMin(Vector2 anchor);
    void setAnchorMax(Vector2 anchor);
    /// Keeps anchoredPosition, so the rect moves around the (new) pivot point.
    void setPivot(Vector2 pivot);
    void setSizeDelta(Vector2 size);
    void setAnchoredPosition(Vector2 position);
    /// Overwrites x and y of anchoredPosition's 3D form (z is the local z).
    void setAnchoredPosition3D(Vector3 position);

    /// The rect in local space: x, y its bottom-left corner relative to the pivot.
    [[nodiscard]] Rect rect() const;
    /// The four corners in world space (window pixels for UI under a screen-space canvas):
    /// bottom-left, top-left, top-right, bottom-right.
    void getWorldCorners(Vector3 out[4]) const;
    /// The same corners on the screen plane (z dropped), as the draw list takes them.
    void getWorldCorners2D(Vector2 out[4]) const;
    /// The same in local space.
    void getLocalCorners(Vector3 out[4]) const;
    /// True when the world point lies inside the (possibly rotated) rect; edges included.
    [[nodiscard]] bool containsWorldPoint(Vector2 world) const;

    /// Sets the size on both axes to `size` whatever the anchors (sizeDelta absorbs the
    /// anchored span).
    void setSizeWithCurrentAnchors(Vector2 size);

    void setLocalPosition(Vector3 position) override;

protected:
    void onParentChanged() override;
    void takeOver(Transform& old) override;

private:
    /// Where anchoredPosition is measured from, in the parent's local space.
    [[nodiscard]] Vector2 anchorReference() const;
    [[nodiscard]] Rect parentRect() const;
    /// Re-derives localPosition from anchoredPosition.
    void applyPosition();
    /// The own rect changed: children re-derive their placement.
    void layoutChildren();
    /// The parent's rect changed.
    void parentRectChanged();

    Vector2 m_anchorMin{0.5F, 0.5F};
    Vector2 m_anchorMax{0.5F, 0.5F};
    Vector2 m_pivot{0.5F, 0.5F};
    Vector2 m_sizeDelta{100.0F, 100.0F};
    Vector2 m_anchoredPosition{0.0F, 0.0F};
};

} // namespace platform
