/*
 * Gives the math tests readable output and tolerant comparisons. The stream operators print
 * vectors and quaternions, and near and sameRotation use them to put both values in the failure
 * message they return.
 */
#pragma once

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace platform {

// It stands in the namespace of Vector3, so argument-dependent lookup finds it from inside
// GoogleTest's own templates.
inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

} // namespace platform

namespace platform::test {

inline testing::AssertionResult near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    // The bound is inclusive, so a tolerance of 0 still accepts equal points, and a NaN distance
    // fails.
    if (Vector3::distance(actual, expected) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << actual << " is not within " << tolerance << " of " << expected;
}

/// Same rotation (q and -q count as equal), within `degrees`.
inline testing::AssertionResult sameRotation(Quaternion actual, Quaternion expected,
                                             float degrees = 1e-3f) {
    // Computed here rather than with Quaternion::angle, which has tests of its own.
    const Quaternion qa = actual.normalized();
    const Quaternion qe = expected.normalized();
    const double ax = qa.x, ay = qa.y, az = qa.z, aw = qa.w;
    const double ex = qe.x, ey = qe.y, ez = qe.z, ew = qe.w;
    // These four lines multiply the conjugate of actual by expected, giving the turn that leads
    // from one to the other.
    const double w = aw * ew + ax * ex + ay * ey + az * ez;
    const double x = aw * ex - ax * ew - ay * ez + az * ey;
    const double y = aw * ey + ax * ez - ay * ew - az * ex;
    const double z = aw * ez - ax * ey + ay * ex - az * ew;
    // atan2 stays accurate for tiny angles, where acos of a w close to 1 loses its digits. fabs
    // makes q and -q agree.
    const double off = 2.0 * std::atan2(std::sqrt(x * x + y * y + z * z), std::fabs(w)) *
                       (180.0 / 3.14159265358979323846);
    if (off <= degrees) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << actual << " is " << off << " degrees away from " << expected;
}

} // namespace platform::test
