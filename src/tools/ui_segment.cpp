/*
 * Draws a straight line as a flat UI image: makeSegment creates it with no size at the start
 * point, and stretchSegment then sets its length, thickness and angle, as often as the end point
 * moves.
 */
#include "tools/ui_segment.h"

#include "platform/core/game_object.h"
#include "platform/math/quaternion.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <cmath>

namespace inkpass {

using platform::Vector3;

platform::GameObject& makeSegment(platform::Transform& parent, platform::Color color,
                                  Vector3 start) {
    platform::GameObject& segment =
        platform::GameObject::createWith<platform::RectTransform>("LineObj");
    segment.setActive(false);
    auto& rt = static_cast<platform::RectTransform&>(segment.transform());
    // With the pivot on the left edge, growing or turning the segment leaves its start point in
    // place.
    rt.setPivot({0, 0.5F});
    rt.setLocalScale({1, 1, 1});
    auto& image = segment.addComponent<platform::Image>();
    image.setColor(color);
    image.setRaycastTarget(false);
    rt.setParent(&parent, true);
    rt.setPosition(start);
    rt.setSizeDelta({0, 0});
    segment.setActive(true);
    return segment;
}

// The position is not written here, so `start` has to be the point the segment stands at. From (0,
// 0) to (30, 40) the length is 50 and the angle about 53.13 degrees; z is ignored.
void stretchSegment(platform::RectTransform& segment, Vector3 start, Vector3 end, float thickness) {
    const Vector3 v = end - start;
    segment.setSizeDelta({std::sqrt(v.x * v.x + v.y * v.y), thickness});
    segment.setLocalRotation(platform::Quaternion::euler(0, 0, std::atan2(v.y, v.x) * kRadToDeg));
}

} // namespace inkpass
