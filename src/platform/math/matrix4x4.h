#pragma once

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace platform {

/// A 4x4 float matrix, column-major (element (row, col) is m[col * 4 + row]), acting on column
/// vectors: (a * b) * v applies b first.
struct Matrix4x4 {
    float m[16] = {};

    [[nodiscard]] static Matrix4x4 zero() { return {}; }
    [[nodiscard]] static Matrix4x4 identity();
    /// Translation * rotation * scale: scales first, then rotates, then moves.
    [[nodiscard]] static Matrix4x4 trs(Vector3 translation, Quaternion rotation, Vector3 scale);
    [[nodiscard]] static Matrix4x4 translate(Vector3 translation);
    [[nodiscard]] static Matrix4x4 rotate(Quaternion rotation);
    [[nodiscard]] static Matrix4x4 scale(Vector3 scale);
    /// An orthographic projection of the box [left, right] x [bottom, top] x [-near, -far] onto
    /// clip space [-1, 1]^3 (OpenGL convention, camera looking down -z).
    [[nodiscard]] static Matrix4x4 ortho(float left, float right, float bottom, float top,
                                         float near, float far);

    /// A perspective projection with a vertical field of view of `fovDegrees`, `aspect` =
    /// width / height, onto clip space [-1, 1]^3 (OpenGL convention, camera looking down -z;
    /// points at distance `near` get depth -1, at `far` +1).
    [[nodiscard]] static Matrix4x4 perspective(float fovDegrees, float aspect, float near,
                                               float far);
    /// Element at (row, col), both in [0, 4); throws std::out_of_range otherwise.
    [[nodiscard]] float operator()(int row, int col) const;
    float& operator()(int row, int col);
    [[nodiscard]] Vector4 getColumn(int col) const;
    [[nodiscard]] Vector4 getRow(int row) const;
    void setColumn(int col, Vector4 v);

    /// A point (w = 1) with the perspective divide; when the result's w is 0 it is not divided.
    [[nodiscard]] Vector3 multiplyPoint(Vector3 p) const;
    /// A point through the affine part only (fast path for TRS matrices).
    [[nodiscard]] Vector3 multiplyPoint3x4(Vector3 p) const;
    /// A direction (w = 0): the upper 3x3 only, no translation.
    [[nodiscard]] Vector3 multiplyVector(Vector3 v) const;

    [[nodiscard]] float determinant() const;
    /// The general inverse; the zero matrix when this one is singular.
    [[nodiscard]] Matrix4x4 inverse() const;
    [[nodiscard]] Matrix4x4 transpose() const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
};

} // namespace platform
