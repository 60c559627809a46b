#include "platform/math/quaternion.h"

#include <cmath>

namespace platform {

namespace {

// The rotation whose columns are the given orthonormal axes.
Quaternion fromBasis(Vector3 r, Vector3 u, Vector3 f) {
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Take the square root of the largest diagonal term so the division stays well-conditioned.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

float wrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    auto result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result; // -1e-9 wraps to 360 - 1e-9, which rounds to 360
}

} // namespace

Quaternion Quaternion::euler(float xDegrees, float yDegrees, float zDegrees) {
    return angleAxis(yDegrees, Vector3::up()) * angleAxis(xDegrees, Vector3::right()) *
           angleAxis(zDegrees, Vector3::forward());
}

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.normalized();
    if (unit == Vector3::zero()) {
        return identity();
    }
    const double half = static_cast<double>(degrees) * 0.5 * (3.14159265358979323846 / 180.0);
    const auto s = static_cast<float>(std::sin(half));
    return {unit.x * s, unit.y * s, unit.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) {
        return identity();
    }
    const float d = Vector3::dot(a, b);
    if (d < -1.0f + 1e-6f) {
        // Opposite directions: any axis perpendicular to `from` will do.
        Vector3 axis = Vector3::cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) {
            axis = Vector3::cross(Vector3::up(), a);
        }
        return angleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) {
        return identity();
    }
    const Vector3 r = Vector3::cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) {
        return fromToRotation(Vector3::forward(), f);
    }
    const Vector3 right = r.normalized();
    return fromBasis(right, Vector3::cross(f, right), f);
}

Vector3 Quaternion::eulerAngles() const {
    // The rotation matrix entries the decomposition needs, in double: near x = ±90 the angles
    // are ill-conditioned and float loses whole degrees.
    const double qx = x, qy = y, qz = z, qw = w;
    const double n = qx * qx + qy * qy + qz * qz + qw * qw;
    if (n == 0.0) {
        return Vector3::zero();
    }
    const double s = 2.0 / n;
    const double m00 = 1.0 - s * (qy * qy + qz * qz);
    const double m01 = s * (qx * qy - qw * qz);
    const double m02 = s * (qx * qz + qw * qy);
    const double m10 = s * (qx * qy + qw * qz);
    const double m11 = 1.0 - s * (qx * qx + qz * qz);
    const double m12 = s * (qy * qz - qw * qx);
    const double m22 = 1.0 - s * (qx * qx + qy * qy);

    // R = Ry * Rx * Rz gives m12 = -sin x, (m02, m22) = cos x (sin y, cos y) and
    // (m10, m11) = cos x (sin z, cos z).
    const double cosX = std::sqrt(m02 * m02 + m22 * m22);
    const double ex = std::atan2(-m12, cosX);
    double ey = 0.0;
    double ez = 0.0;
    if (cosX > 1e-6) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else if (m12 < 0.0) {
        ey = std::atan2(m01, m00); // x = +90: only y - z is defined; take z = 0
    } else {
        ey = std::atan2(-m01, m00); // x = -90: only y + z is defined; take z = 0
    }
    constexpr double kToDegrees = 180.0 / 3.14159265358979323846;
    return {wrapDegrees(ex * kToDegrees), wrapDegrees(ey * kToDegrees),
            wrapDegrees(ez * kToDegrees)};
}

Quaternion Quaternion::normalized() const {
    const float length = std::sqrt(dot(*this, *this));
    if (length < Mathf::kEpsilon) {
        return identity();
    }
    return {x / length, y / length, z / length, w / length};
}

Quaternion Quaternion::inverse(Quaternion q) {
    const float n = dot(q, q);
    if (n == 0.0f) {
        return identity();
    }
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::angle(Quaternion a, Quaternion b) {
    // atan2 of the relative turn's parts, not acos of the dot product: acos is flat near 1 and
    // would round any turn under about 0.05 degrees to zero.
    const Quaternion r = inverse(a) * b;
    const float sinHalf = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(sinHalf, std::fabs(r.w)) * Mathf::kRad2Deg;
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
    return slerpUnclamped(a, b, Mathf::clamp01(t));
}

Quaternion Quaternion::slerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = a.normalized();
    b = b.normalized();
    float d = dot(a, b);
    if (d < 0.0f) { // q and -q are the same rotation: take the shorter arc
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa = 1.0f - t;
    float wb = t;
    if (d < 0.9995f) { // otherwise the arc is short enough that a normalised lerp is exact to float
        const float theta = std::acos(d);
        const float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                      wa * a.w + wb * b.w}
        .normalized();
}

} // namespace platform
