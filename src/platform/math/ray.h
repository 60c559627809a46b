#pragma once

#include "platform/math/vector3.h"

#include <optional>

namespace platform {

/// A half-line from `origin` along `direction` (unit length when made by a camera).
struct Ray {
    Vector3 origin;
    Vector3 direction;

    [[nodiscard]] Vector3 getPoint(float distance) const { return origin + direction * distance; }

    /// The distance along the ray to the plane through `point` with normal `normal`; nothing
    /// when the ray runs parallel to it or the plane lies behind the origin.
    [[nodiscard]] std::optional<float> intersectPlane(Vector3 normal, Vector3 point) const {
        const float facing = Vector3::dot(direction, normal);
        if (facing > -1e-6F && facing < 1e-6F) {
            return std::nullopt;
        }
        const float distance = Vector3::dot(point - origin, normal) / facing;
        if (distance < 0) {
            return std::nullopt;
        }
        return distance;
    }
};

} // namespace platform
