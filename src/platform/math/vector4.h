/*
 * Four-component float arithmetic in which w is treated like the other components by every
 * operation on Vector4 itself. Nothing here interprets w or divides by it; its meaning as point or
 * direction matters only to callers and is set or dropped in the conversions to and from Vector3.
 * As the operators are component-wise, subtracting two points with w = 1 leaves w = 0, a
 * direction.
 */
#pragma once

#include "platform/math/mathf.h"
#include "platform/math/vector3.h"

#include <cmath>

namespace platform {

/// A 4D vector: homogeneous points (w = 1) and directions (w = 0), shader-style parameters.
struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    // Vector4{1, 2, 3} leaves w at this default, so it is a direction; a point needs its 1 written
    // out.
    float w = 0;

    [[nodiscard]] float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    [[nodiscard]] float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Unit length in the same direction; a (near) zero vector stays zero.
    [[nodiscard]] Vector4 normalized() const {
        const float length = magnitude();
        // w counts towards the length and is scaled too: {0, 3, 0, 4} becomes {0, 0.6, 0, 0.8}.
        // This is not a perspective divide.
        return length > 1e-5f ? Vector4{x / length, y / length, z / length, w / length} : Vector4{};
    }

    [[nodiscard]] static Vector4 zero() { return {0, 0, 0, 0}; }
    [[nodiscard]] static Vector4 one() { return {1, 1, 1, 1}; }

    [[nodiscard]] static float dot(Vector4 a, Vector4 b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // operator- is declared further down, but member bodies are compiled as if the class were
    // complete, and the Vector4 arguments let lookup find the friend. Two points with equal w get
    // their plain 3D distance.
    [[nodiscard]] static float distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
    // w is blended as well, so mixing a direction with a point at t = 0.5 gives w = 0.5, which is
    // neither.
    [[nodiscard]] static Vector4 lerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t};
    }
    /// t is clamped to [0, 1].
    [[nodiscard]] static Vector4 lerp(Vector4 a, Vector4 b, float t) {
        return lerpUnclamped(a, b, Mathf::clamp01(t));
    }
    [[nodiscard]] static Vector4 scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }

    Vector4& operator+=(Vector4 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    Vector4& operator-=(Vector4 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    Vector4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    friend Vector4 operator+(Vector4 a, Vector4 b) { return a += b; }
    friend Vector4 operator-(Vector4 a, Vector4 b) { return a -= b; }
    friend Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend Vector4 operator*(Vector4 a, float s) { return a *= s; }
    friend Vector4 operator*(float s, Vector4 a) { return a *= s; }
    friend Vector4 operator/(Vector4 a, float s) { return a /= s; }
    friend bool operator==(Vector4 a, Vector4 b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
    friend bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }
};

/// (v, w): a point for w = 1, a direction for w = 0.
[[nodiscard]] inline Vector4 toVector4(Vector3 v, float w = 0) {
    // The default makes a direction, so callers converting a position must pass w = 1.
    return {v.x, v.y, v.z, w};
}
/// Drops w (no perspective divide).
[[nodiscard]] inline Vector3 toVector3(Vector4 v) {
    // {2, 0, 0, 2} gives {2, 0, 0}, not {1, 0, 0}; divide by w first where a projected point is
    // wanted.
    return {v.x, v.y, v.z};
}

} // namespace platform
