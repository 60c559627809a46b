#pragma once

#include "platform/math/vector3.h"

namespace platform {

/// A rotation as a unit quaternion. Public angles are degrees; Euler angles apply z first, then
/// x, then y (each about the fixed world axes), so euler(x, y, z) = y-turn * x-turn * z-turn.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    [[nodiscard]] static Quaternion identity() { return {0, 0, 0, 1}; }
    /// The rotation by these Euler angles in degrees (z, then x, then y).
    [[nodiscard]] static Quaternion euler(float xDegrees, float yDegrees, float zDegrees);
    [[nodiscard]] static Quaternion euler(Vector3 degrees) {
        return euler(degrees.x, degrees.y, degrees.z);
    }
    /// `degrees` about `axis` (need not be unit length; a zero axis gives identity).
    [[nodiscard]] static Quaternion angleAxis(float degrees, Vector3 axis);
    /// The shortest rotation that turns direction `from` into direction `to`.
    [[nodiscard]] static Quaternion fromToRotation(Vector3 from, Vector3 to);
    /// The rotation whose forward (z) is `forward` and whose up (y) leans towards `up`. Identity
    /// for a zero forward; when up is parallel to forward, the shortest turn from z to forward.
    [[nodiscard]] static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());

    /// Euler angles in degrees, each in [0, 360). At x = ±90 (gimbal lock) z is reported as 0
    /// and the whole turn about the vertical goes to y.
    [[nodiscard]] Vector3 eulerAngles() const;
    /// Unit length; a zero quaternion becomes identity.
    [[nodiscard]] Quaternion normalized() const;

    /// The opposite rotation (q * inverse(q) = identity).
    [[nodiscard]] static Quaternion inverse(Quaternion q);
    [[nodiscard]] static float dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// The angle in degrees of the rotation that turns a into b, [0, 180].
    [[nodiscard]] static float angle(Quaternion a, Quaternion b);
    /// Spherical interpolation along the shorter arc, t clamped to [0, 1].
    [[nodiscard]] static Quaternion slerp(Quaternion a, Quaternion b, float t);
    /// As slerp, but t may leave [0, 1] (overshooting easings).
    [[nodiscard]] static Quaternion slerpUnclamped(Quaternion a, Quaternion b, float t);

    /// Composition: (a * b) applies b first, then a.
    friend Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    /// `v` rotated by `q` (q is taken to be unit length).
    friend Vector3 operator*(Quaternion q, Vector3 v) {
        const Vector3 axis{q.x, q.y, q.z};
        const Vector3 t = Vector3::cross(axis, v) * 2.0f;
        return v + t * q.w + Vector3::cross(axis, t);
    }
    Quaternion& operator*=(Quaternion o) { return *this = *this * o; }

    /// Exact comparison of components (q and -q are the same rotation but compare unequal); use
    /// angle() to compare rotations.
    friend bool operator==(Quaternion a, Quaternion b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
    friend bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }
};

} // namespace platform
