/*
 * Measures a polyline once, when it is built, and then answers distance queries from the stored
 * running totals, so finding a point takes a binary search over the totals instead of adding up
 * legs again.
 */
#include "ui/tip_route.h"

#include <algorithm>
#include <cmath>

namespace inkpass {

TipRoute::TipRoute(std::vector<platform::Vector2> points) : m_points(std::move(points)) {
    m_starts.reserve(m_points.size());
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        if (i > 0) {
            m_length += platform::Vector2::distance(m_points[i - 1], m_points[i]);
        }
        m_starts.push_back(m_length);
    }
}

platform::Vector2 TipRoute::pointAt(float distance) const {
    if (m_points.empty()) {
        return {};
    }
    if (distance <= 0.0F || m_points.size() == 1) {
        return m_points.front();
    }
    if (distance >= m_length) {
        return m_points.back();
    }
    // The first point reached beyond `distance` ends the leg the point lies on.
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), distance);
    // Both ends were handled above, so 0 < distance < m_length; as m_starts begins with 0 and ends
    // with m_length, i lies between 1 and the last index. With starts 0, 30, 70 and distance 50, i
    // is 2 and t is 20 / 40 = 0.5.
    const auto i = static_cast<std::size_t>(after - m_starts.begin());
    const float leg = m_starts[i] - m_starts[i - 1];
    const float t = leg > 0.0F ? (distance - m_starts[i - 1]) / leg : 0.0F;
    return platform::Vector2::lerp(m_points[i - 1], m_points[i], t);
}

std::vector<platform::Vector2> TipRoute::sample(float spacing) const {
    std::vector<platform::Vector2> out;
    if (m_points.empty()) {
        return out;
    }
    // A spacing of zero or less would keep the loop below from ever reaching m_length, so the step
    // is at least 1.
    const float step = std::max(spacing, 1.0F);
    for (float d = 0.0F; d < m_length; d += step) {
        out.push_back(pointAt(d));
    }
    // The loop stops short of m_length, so the end is added once; a single point has length 0 and
    // gives just itself.
    out.push_back(m_points.back());
    return out;
}

} // namespace inkpass
