/*
 * Two-component float arithmetic that works on copies and shares no state. Lengths, distances and
 * angles all build on sqrMagnitude(), and the two-operand arithmetic operators reuse the compound
 * assignments, so a change to one of those reaches both forms. Division leaves ruling out zero to
 * its callers, while normalized() and angle() carry their own check.
 */
#pragma once

#include "platform/math/mathf.h"

#include <cmath>

namespace platform {

/// A 2D vector or point (UI positions are screen pixels, y up).
struct Vector2 {
    // With no constructor declared, {x, y} fills the fields in this order, which the brace
    // initialisers below rely on.
    float x = 0;
    float y = 0;

    [[nodiscard]] float sqrMagnitude() const { return x * x + y * y; }
    [[nodiscard]] float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Unit length in the same direction; a (near) zero vector stays zero.
    [[nodiscard]] Vector2 normalized() const {
        const float length = magnitude();
        // {3, 4} has length 5 and gives {0.6, 0.8}. A NaN length fails the comparison as well and
        // yields zero.
        return length > 1e-5f ? Vector2{x / length, y / length} : Vector2{};
    }

    [[nodiscard]] static Vector2 zero() { return {0, 0}; }
    [[nodiscard]] static Vector2 one() { return {1, 1}; }
    [[nodiscard]] static Vector2 up() { return {0, 1}; }
    [[nodiscard]] static Vector2 down() { return {0, -1}; }
    [[nodiscard]] static Vector2 right() { return {1, 0}; }
    [[nodiscard]] static Vector2 left() { return {-1, 0}; }

    [[nodiscard]] static float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    [[nodiscard]] static float distance(Vector2 a, Vector2 b) {
        return Vector2{a.x - b.x, a.y - b.y}.magnitude();
    }
    // A t outside [0, 1] extrapolates: from x = 2 to x = 6, t = 1.5 gives 8.
    [[nodiscard]] static Vector2 lerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    /// t is clamped to [0, 1].
    [[nodiscard]] static Vector2 lerp(Vector2 a, Vector2 b, float t) {
        return lerpUnclamped(a, b, Mathf::clamp01(t));
    }
    [[nodiscard]] static Vector2 scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    /// The unsigned angle between a and b in degrees, [0, 180]; 0 if either is zero.
    [[nodiscard]] static float angle(Vector2 a, Vector2 b) {
        const float denominator = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        // The test is on the product of the lengths, so two tiny non-zero vectors can also give 0.
        if (denominator < 1e-15f) {
            return 0.0f;
        }
        // Rounding can push the quotient just past 1, where acos returns NaN, hence the clamp. For
        // (1, 0) and (0, 2) the quotient is 0 / 2, giving 90 degrees.
        return std::acos(Mathf::clamp(dot(a, b) / denominator, -1.0f, 1.0f)) * Mathf::kRad2Deg;
    }

    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    friend Vector2 operator+(Vector2 a, Vector2 b) { return a += b; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return a -= b; }
    friend Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return a *= s; }
    friend Vector2 operator*(float s, Vector2 a) { return a *= s; }
    friend Vector2 operator/(Vector2 a, float s) { return a /= s; }
    /// Exact comparison; use Mathf::approximately or distance for tolerance.
    friend bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }
};

} // namespace platform
