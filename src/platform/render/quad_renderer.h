#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

#include <memory>

namespace platform {

struct Material;

/// A flat rectangle in the world, seen by cameras: `size` world units in the object's local
/// x-y plane around `pivot`, drawn with its material (colour times texture, solid without one)
/// times its own colour. Cameras draw renderers in ascending sortingOrder, farthest first among
/// equals (a ground can go under everything that stands on it).
class QuadRenderer : public Behaviour {
public:
    [[nodiscard]] Vector2 size() const { return m_size; }
    void setSize(Vector2 size) { m_size = size; }
    /// The point of the rectangle at the object's origin, as fractions of its size.
    [[nodiscard]] Vector2 pivot() const { return m_pivot; }
    void setPivot(Vector2 pivot) { m_pivot = pivot; }
    [[nodiscard]] Color color() const { return m_color; }
    void setColor(Color color) { m_color = color; }
    [[nodiscard]] int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int order) { m_sortingOrder = order; }

    /// The material as assigned (possibly shared with other renderers); may be null.
    [[nodiscard]] const std::shared_ptr<Material>& sharedMaterial() const { return m_shared; }
    void setSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own material: a copy of the shared one made on first use (a fresh
    /// white material when none is assigned), so changing it changes no other renderer.
    [[nodiscard]] Material& material();

    /// The corners in world space: bottom-left, top-left, top-right, bottom-right.
    void getWorldCorners(Vector3 out[4]) const;

private:
    Vector2 m_size{1, 1};
    Vector2 m_pivot{0.5F, 0.5F};
    Color m_color = Color::white();
    int m_sortingOrder = 0;
    std::shared_ptr<Material> m_shared;
    bool m_ownsMaterial = false;
};

} // namespace platform
