/*
 * Checks the arithmetic, lengths, products, interpolation, angles and conversions of the vector
 * types, mostly on Vector3 with a few matching checks on Vector2 and Vector4. Inputs are largely
 * small numbers with exact float results, which is why many checks use EXPECT_EQ; near and
 * EXPECT_NEAR cover those that may round.
 */
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

#include "platform/math/near.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

using test::near;

TEST(Vector3, OperatorsAreComponentWise) {
    Vector3 v{1, 2, 3};
    EXPECT_EQ(v + (Vector3{1, 1, 1}), (Vector3{2, 3, 4}));
    EXPECT_EQ(v - (Vector3{1, 1, 1}), (Vector3{0, 1, 2}));
    EXPECT_EQ(-v, (Vector3{-1, -2, -3}));
    EXPECT_EQ(v * 2.0f, 2.0f * v);
    EXPECT_EQ(v / 2.0f, (Vector3{0.5f, 1, 1.5f}));
    // The four steps give (2, 2, 3), (2, 1, 3), (4, 2, 6) and finally (1, 0.5, 1.5).
    v += {1, 0, 0};
    v -= {0, 1, 0};
    v *= 2;
    v /= 4;
    EXPECT_EQ(v, (Vector3{1, 0.5f, 1.5f}));
    // 1.5000001f is the next float above 1.5, so comparison has to be exact, without a tolerance.
    EXPECT_NE(v, (Vector3{1, 0.5f, 1.5000001f}));
    EXPECT_EQ(Vector3::scale({1, 2, 3}, {4, 5, 6}), (Vector3{4, 10, 18}));
}

TEST(Vector3, LengthsAndNormalizing) {
    EXPECT_EQ((Vector3{2, 3, 6}).magnitude(), 7.0f);
    EXPECT_EQ((Vector3{2, 3, 6}).sqrMagnitude(), 49.0f);
    EXPECT_TRUE(near((Vector3{0, 0, 5}).normalized(), Vector3::forward()));
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    // A vector this short counts as zero and isn't blown up to length 1.
    EXPECT_EQ((Vector3{1e-7f, 0, 0}).normalized(), Vector3::zero());
    EXPECT_EQ(Vector2::zero().normalized(), Vector2::zero());
    EXPECT_EQ(Vector4::zero().normalized(), Vector4::zero());
    EXPECT_NEAR((Vector2{3, 4}).normalized().magnitude(), 1.0f, 1e-6f);
    EXPECT_NEAR((Vector4{1, 1, 1, 1}).normalized().x, 0.5f, 1e-6f);
    EXPECT_EQ(Vector3::distance({1, 1, 1}, {1, 4, 5}), 5.0f);
    EXPECT_EQ(Vector2::distance({1, 1}, {4, 5}), 5.0f);
}

TEST(Vector3, CrossIsLeftHandedInAYUpWorld) {
    EXPECT_EQ(Vector3::cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::cross(Vector3::up(), Vector3::right()), Vector3::back());
    // 4 - 10 + 18 = 12.
    EXPECT_EQ(Vector3::dot({1, 2, 3}, {4, -5, 6}), 12.0f);
}

TEST(Vector3, LerpClampsUnlessAskedNotTo) {
    const Vector3 a{0, 0, 0}, b{10, 20, 30};
    EXPECT_EQ(Vector3::lerp(a, b, 0.5f), (Vector3{5, 10, 15}));
    EXPECT_EQ(Vector3::lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vector3::lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::lerpUnclamped(a, b, 1.5f), (Vector3{15, 30, 45}));
    EXPECT_EQ(Vector2::lerp({0, 0}, {2, 4}, 2.0f), (Vector2{2, 4}));
    // The empty braces are the zero vector, so a quarter of the way to 4 is 1.
    EXPECT_EQ(Vector4::lerp({}, {4, 4, 4, 4}, 0.25f), (Vector4{1, 1, 1, 1}));
}

TEST(Vector3, AngleAndProjection) {
    EXPECT_NEAR(Vector3::angle(Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::angle({1, 0, 0}, {1, 1, 0}), 45.0f, 1e-4f);
    EXPECT_NEAR(Vector3::angle({1, 0, 0}, {-3, 0, 0}), 180.0f, 1e-4f);
    // A zero vector has no direction, and the angle is then defined as 0 and not NaN.
    EXPECT_EQ(Vector3::angle(Vector3::zero(), Vector3::up()), 0.0f);
    EXPECT_NEAR(Vector2::angle({1, 0}, {0, -2}), 90.0f, 1e-4f);
    EXPECT_TRUE(near(Vector3::project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
    // The dot product is 7 and the target's squared length 2, so the target is scaled by 3.5. A
    // zero target would divide by zero, hence the zero result expected next.
    EXPECT_TRUE(near(Vector3::project({3, 4, 5}, {1, 1, 0}), {3.5f, 3.5f, 0}));
    EXPECT_EQ(Vector3::project({3, 4, 5}, Vector3::zero()), Vector3::zero());
}

TEST(Vector3, ConvertsToAndFromTheOtherSizes) {
    EXPECT_EQ(toVector3(Vector2{1, 2}), (Vector3{1, 2, 0}));
    EXPECT_EQ(toVector3(Vector2{1, 2}, 7), (Vector3{1, 2, 7}));
    EXPECT_EQ(toVector2(Vector3{1, 2, 3}), (Vector2{1, 2}));
    EXPECT_EQ(toVector4(Vector3{1, 2, 3}, 1), (Vector4{1, 2, 3, 1}));
    // The w component is dropped, not divided by: a w of 4 leaves x, y and z as they are.
    EXPECT_EQ(toVector3(Vector4{1, 2, 3, 4}), (Vector3{1, 2, 3}));
}

} // namespace
} // namespace platform
