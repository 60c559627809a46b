#pragma once

#include "platform/math/vector2.h"

#include <vector>

namespace inkpass {

/// The way a newbie tip's hand travels: a polyline walked at constant speed, in the units of
/// whatever space its points are in.
class TipRoute {
public:
    TipRoute() = default;
    explicit TipRoute(std::vector<platform::Vector2> points);

    [[nodiscard]] const std::vector<platform::Vector2>& points() const { return m_points; }
    [[nodiscard]] bool empty() const { return m_points.empty(); }
    [[nodiscard]] float length() const { return m_length; }
    /// The point `distance` along the route, clamped to its ends; the origin when empty.
    [[nodiscard]] platform::Vector2 pointAt(float distance) const;
    /// Points every `spacing` along the route from its start, the end included (at least the
    /// start when the route has a point).
    [[nodiscard]] std::vector<platform::Vector2> sample(float spacing) const;

private:
    std::vector<platform::Vector2> m_points;
    std::vector<float> m_starts; // distance along the route at which each point is reached
    float m_length = 0.0F;
};

} // namespace inkpass
