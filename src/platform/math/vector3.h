/*
 * Three-component float arithmetic on values, with the products used for 3D geometry and
 * conversions to and from Vector2. The compound assignments do the component work and the
 * two-operand arithmetic operators call them on their by-value left argument, so the caller's
 * vector is untouched. normalized(), project() and angle() each test for a degenerate length
 * before dividing; the division operators do not.
 */
#pragma once

#include "platform/math/mathf.h"
#include "platform/math/vector2.h"

#include <cmath>

namespace platform {

/// A 3D vector or point: left-handed, x right, y up, z forward.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    [[nodiscard]] float sqrMagnitude() const { return x * x + y * y + z * z; }
    [[nodiscard]] float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Unit length in the same direction; a (near) zero vector stays zero.
    [[nodiscard]] Vector3 normalized() const {
        const float length = magnitude();
        // The cutoff is a length of 1e-5, so a very short but non-zero vector also becomes zero.
        // Callers can therefore detect a missing direction by comparing the result with zero().
        return length > 1e-5f ? Vector3{x / length, y / length, z / length} : Vector3{};
    }

    [[nodiscard]] static Vector3 zero() { return {0, 0, 0}; }
    [[nodiscard]] static Vector3 one() { return {1, 1, 1}; }
    [[nodiscard]] static Vector3 up() { return {0, 1, 0}; }
    [[nodiscard]] static Vector3 down() { return {0, -1, 0}; }
    [[nodiscard]] static Vector3 right() { return {1, 0, 0}; }
    [[nodiscard]] static Vector3 left() { return {-1, 0, 0}; }
    [[nodiscard]] static Vector3 forward() { return {0, 0, 1}; }
    [[nodiscard]] static Vector3 back() { return {0, 0, -1}; }

    [[nodiscard]] static float dot(Vector3 a, Vector3 b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // The result is perpendicular to both inputs, and swapping them flips its sign: right x up =
    // (0, 0, 1), which is forward(). Parallel inputs give zero, and the length is otherwise |a|
    // |b| sin(angle), so it is not unit length in general.
    [[nodiscard]] static Vector3 cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    [[nodiscard]] static float distance(Vector3 a, Vector3 b) {
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.magnitude();
    }
    // This blends along the straight line, so lengths are not kept: halfway between right() and
    // up() is (0.5, 0.5, 0), about 0.707 long. Normalise the result when a direction is needed.
    [[nodiscard]] static Vector3 lerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    /// t is clamped to [0, 1].
    [[nodiscard]] static Vector3 lerp(Vector3 a, Vector3 b, float t) {
        return lerpUnclamped(a, b, Mathf::clamp01(t));
    }
    /// Component-wise product.
    [[nodiscard]] static Vector3 scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    /// v projected onto the line of `onNormal`; zero when onNormal is (near) zero.
    [[nodiscard]] static Vector3 project(Vector3 v, Vector3 onNormal) {
        const float sqr = dot(onNormal, onNormal);
        // The limit applies to the squared length, not to the length itself.
        if (sqr < Mathf::kEpsilon) {
            return zero();
        }
        // Dividing by the squared length means onNormal need not be unit length. For v = (3, 4, 0)
        // on (2, 0, 0), k = 6 / 4 = 1.5 and the result is (3, 0, 0).
        const float k = dot(v, onNormal) / sqr;
        return {onNormal.x * k, onNormal.y * k, onNormal.z * k};
    }
    /// The unsigned angle between a and b in degrees, [0, 180]; 0 if either is zero.
    [[nodiscard]] static float angle(Vector3 a, Vector3 b) {
        const float denominator = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        if (denominator < 1e-15f) {
            return 0.0f;
        }
        // forward() against (0, 0, -2) gives -2 / 2 = -1 and so 180 degrees; without the clamp, a
        // quotient rounded slightly below -1 would give NaN.
        return std::acos(Mathf::clamp(dot(a, b) / denominator, -1.0f, 1.0f)) * Mathf::kRad2Deg;
    }

    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // s is a copy, so v /= v.x divides every component by the original x: {2, 4, 6} becomes {1, 2,
    // 3}.
    Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    friend Vector3 operator+(Vector3 a, Vector3 b) { return a += b; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return a -= b; }
    friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return a *= s; }
    friend Vector3 operator*(float s, Vector3 a) { return a *= s; }
    friend Vector3 operator/(Vector3 a, float s) { return a /= s; }
    /// Exact comparison; use distance for tolerance.
    friend bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    friend bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }
};

/// The point in the z = `z` plane.
[[nodiscard]] inline Vector3 toVector3(Vector2 v, float z = 0) {
    return {v.x, v.y, z};
}
/// Drops z.
[[nodiscard]] inline Vector2 toVector2(Vector3 v) {
    // Converting back with toVector3 does not restore the depth unless it is passed again: {1, 2,
    // 3} returns as {1, 2, 0}.
    return {v.x, v.y};
}

} // namespace platform
