/*
 * Checks Quaternion against a left-handed, y-up convention: Euler angles both ways, rotating
 * vectors, look and from-to rotations, inverse, angle and slerp. Most groups are tables of cases
 * fed to a single parameterised test, with the expected value written beside the input. Rotations
 * are compared with sameRotation, since q and -q mean the same turn, and vectors with near. Where
 * sameRotation could hide a wrong length, the test checks the length separately.
 */
#include "platform/math/quaternion.h"

#include "platform/math/near.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

namespace platform {
namespace {

using test::near;
using test::sameRotation;

struct EulerCase {
    Vector3 in;
    Vector3 expected; // what eulerAngles reports: each in [0, 360), z = 0 at gimbal lock
};

void PrintTo(const EulerCase& c, std::ostream* os) {
    *os << "euler" << c.in;
}

class EulerRoundTrip : public testing::TestWithParam<EulerCase> {};

// Each case goes from angles to a quaternion and back. The reported angles must match the table,
// lie in [0, 360) and rebuild the same rotation, so a canonical but wrong answer fails as well.
TEST_P(EulerRoundTrip, ReportsCanonicalAnglesOfTheSameRotation) {
    const EulerCase& c = GetParam();
    const Quaternion q = Quaternion::euler(c.in);
    const Vector3 e = q.eulerAngles();
    EXPECT_TRUE(near(e, c.expected, 2e-3f));
    for (float angle : {e.x, e.y, e.z}) {
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, 360.0f);
    }
    EXPECT_TRUE(sameRotation(Quaternion::euler(e), q, 2e-3f));
}

// Angles wrap into range, so -50 becomes 310 and 400 becomes 40. An x past 90 turns into 180 - x
// with 180 added to y and z: (200, 30, 40) gives -20, which is 340, then 210 and 220. At gimbal
// lock z is reported as 0 and y takes up the rest: (90, 30, 20) gives y = 30 - 20 = 10, and (-90,
// 30, 20) gives y = 30 + 20 = 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, EulerRoundTrip,
    testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{10, 20, 30}, {10, 20, 30}},
                    EulerCase{{0, 0, -50}, {0, 0, 310}}, EulerCase{{-30, 400, 15}, {330, 40, 15}},
                    EulerCase{{45, 135, 270}, {45, 135, 270}},
                    EulerCase{{89, 10, 20}, {89, 10, 20}},
                    // x past 90 is reported as the equivalent turn with x in [-90, 90]
                    EulerCase{{120, 0, 0}, {60, 180, 180}},
                    EulerCase{{200, 30, 40}, {340, 210, 220}},
                    // gimbal lock: only y - z (x = 90) or y + z (x = -90) is defined
                    EulerCase{{90, 30, 0}, {90, 30, 0}}, EulerCase{{90, 30, 20}, {90, 10, 0}},
                    EulerCase{{-90, 30, 20}, {270, 50, 0}}, EulerCase{{270, 0, 45}, {270, 45, 0}}));

// Sweeps 12 * 5 * 5 = 300 rotations, with x clustered just around 90 and -90. Close to those poles
// y and z can trade against each other, so only the rebuilt rotation is compared, not the angles,
// and the tolerance is a wider 0.02 degrees.
TEST(Quaternion, EulerAnglesRebuildTheSameRotationEverywhereIncludingNearGimbalLock) {
    for (float x : {-180.0f, -90.01f, -90.0f, -89.99f, -45.0f, 0.0f, 30.0f, 89.9f, 89.999f, 90.0f,
                    90.001f, 135.0f}) {
        for (float y : {-170.0f, -10.0f, 0.0f, 75.0f, 180.0f}) {
            for (float z : {-120.0f, 0.0f, 5.0f, 90.0f, 359.0f}) {
                const Quaternion q = Quaternion::euler(x, y, z);
                EXPECT_TRUE(sameRotation(Quaternion::euler(q.eulerAngles()), q, 0.02f))
                    << "euler(" << x << ", " << y << ", " << z << ")";
            }
        }
    }
}

struct RotateCase {
    Quaternion q;
    Vector3 v;
    Vector3 expected;
};

void PrintTo(const RotateCase& c, std::ostream* os) {
    *os << c.q << " * " << c.v;
}

class RotateVector : public testing::TestWithParam<RotateCase> {};

// The table fixes signs and order: a quarter turn about y takes forward to right, one about x
// takes forward to down, and one about z takes right to up.
TEST_P(RotateVector, MatchesTheLeftHandedYUpConvention) {
    EXPECT_TRUE(near(GetParam().q * GetParam().v, GetParam().expected));
}

const float kCos50 = std::cos(50.0f * Mathf::kDeg2Rad);
const float kSin50 = std::sin(50.0f * Mathf::kDeg2Rad);

// The order cases pick vectors for which swapping the turns changes the answer. With euler(0, 90,
// 90), z takes right to up and y leaves up alone; y first would send right to back, where z no
// longer moves it. The axis {0, 3, 0} shows that its length doesn't matter, and a zero axis gives
// no rotation.
INSTANTIATE_TEST_SUITE_P(
    Cases, RotateVector,
    testing::Values(
        RotateCase{Quaternion::identity(), {1, 2, 3}, {1, 2, 3}},
        RotateCase{Quaternion::euler(0, 90, 0), Vector3::forward(), Vector3::right()},
        RotateCase{Quaternion::euler(90, 0, 0), Vector3::forward(), Vector3::down()},
        RotateCase{Quaternion::euler(0, 0, 90), Vector3::right(), Vector3::up()},
        RotateCase{Quaternion::euler(0, 0, -50), Vector3::right(), {kCos50, -kSin50, 0}},
        RotateCase{Quaternion::angleAxis(90, {0, 3, 0}), Vector3::forward(), Vector3::right()},
        RotateCase{Quaternion::angleAxis(180, {1, 1, 0}), Vector3::right(), Vector3::up()},
        // order: z first, then x, then y
        RotateCase{Quaternion::euler(0, 90, 90), Vector3::right(), Vector3::up()},
        RotateCase{Quaternion::euler(90, 0, 90), Vector3::right(), Vector3::forward()},
        RotateCase{Quaternion::euler(90, 90, 0), Vector3::forward(), Vector3::down()},
        // a * b applies b first
        RotateCase{Quaternion::euler(0, 90, 0) * Quaternion::euler(0, 0, 90), Vector3::right(),
                   Vector3::up()},
        RotateCase{Quaternion::euler(0, 0, 90) * Quaternion::euler(0, 90, 0), Vector3::right(),
                   Vector3::back()},
        RotateCase{Quaternion::inverse(Quaternion::euler(0, 0, 90)), Vector3::up(),
                   Vector3::right()},
        RotateCase{Quaternion::angleAxis(45, Vector3::zero()), {1, 2, 3}, {1, 2, 3}}));

struct LookCase {
    Vector3 forward;
    Vector3 up;
    Vector3 expectedForward; // where the rotation sends +z
    Vector3 expectedUp;      // where it sends +y
};

void PrintTo(const LookCase& c, std::ostream* os) {
    *os << "look " << c.forward << " up " << c.up;
}

class LookRotation : public testing::TestWithParam<LookCase> {};

TEST_P(LookRotation, PointsForwardAndKeepsUpAsCloseAsItCan) {
    const LookCase& c = GetParam();
    const Quaternion q = Quaternion::lookRotation(c.forward, c.up);
    // The result must be a unit quaternion even for the zero forward vector.
    EXPECT_NEAR(Quaternion::dot(q, q), 1.0f, 1e-5f);
    EXPECT_TRUE(near(q * Vector3::forward(), c.expectedForward));
    // The expected up is the given up without its part along forward, scaled to length 1. For
    // forward (1, 1, 0) and up (0, 1, 0) that leaves (-0.5, 0.5, 0), which becomes (-0.7071,
    // 0.7071, 0).
    EXPECT_TRUE(near(q * Vector3::up(), c.expectedUp));
}

const float kHalfRoot2 = std::sqrt(0.5f);

// When up is parallel to forward it can't settle the roll, so the table expects the smallest turn
// from +z. Looking straight up is then a quarter turn about x that carries up to back, and looking
// straight down carries it to forward.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookRotation,
    testing::Values(LookCase{{0, 0, 1}, Vector3::up(), {0, 0, 1}, {0, 1, 0}},
                    LookCase{{0, 0, 7}, Vector3::up(), {0, 0, 1}, {0, 1, 0}},
                    LookCase{{1, 0, 0}, Vector3::up(), {1, 0, 0}, {0, 1, 0}},
                    LookCase{{0, 0, -1}, Vector3::up(), {0, 0, -1}, {0, 1, 0}},
                    LookCase{{1, 1, 0},
                             Vector3::up(),
                             {kHalfRoot2, kHalfRoot2, 0},
                             {-kHalfRoot2, kHalfRoot2, 0}},
                    LookCase{{0, 0, 1}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}},
                    LookCase{{0, 0, 1}, {3, 3, 0}, {0, 0, 1}, {kHalfRoot2, kHalfRoot2, 0}},
                    // up parallel to forward: the shortest turn from +z
                    LookCase{{0, 2, 0}, Vector3::up(), {0, 1, 0}, {0, 0, -1}},
                    LookCase{{0, -1, 0}, Vector3::up(), {0, -1, 0}, {0, 0, 1}},
                    // no forward at all
                    LookCase{{0, 0, 0}, Vector3::up(), {0, 0, 1}, {0, 1, 0}}));

TEST(Quaternion, FromToRotationTurnsOneDirectionIntoTheOther) {
    // The two opposite pairs are the hard ones, as their cross product is zero and names no axis.
    // The last pair needs no turn at all.
    const Vector3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}},
                                {{0, 0, 2}, {1, 1, 1}},
                                {{1, 0, 0}, {-1, 0, 0}},
                                {{0, 1, 0}, {0, -3, 0}},
                                {{1, 2, 3}, {1, 2, 3}}};
    for (const auto& p : pairs) {
        const Quaternion q = Quaternion::fromToRotation(p[0], p[1]);
        // A rotation keeps lengths, so both sides are normalised; (0, 1, 0) and (0, -3, 0) differ
        // in length.
        EXPECT_TRUE(near(q * p[0].normalized(), p[1].normalized())) << p[0] << " -> " << p[1];
    }
}

TEST(Quaternion, InverseUndoesAndIdentityIsNeutral) {
    const Quaternion q = Quaternion::euler(33, -71, 140);
    const Vector3 v{0.5f, -2, 9};
    EXPECT_TRUE(near(Quaternion::inverse(q) * (q * v), v, 1e-4f));
    EXPECT_TRUE(sameRotation(q * Quaternion::inverse(q), Quaternion::identity()));
    EXPECT_EQ(q * Quaternion::identity(), q);
    // a non-unit quaternion still inverts to the opposite rotation
    const Quaternion scaled{q.x * 3, q.y * 3, q.z * 3, q.w * 3};
    EXPECT_TRUE(sameRotation(scaled * Quaternion::inverse(scaled), Quaternion::identity()));
    // A zero quaternion has no direction to keep, so normalising it yields the identity and not a
    // division by zero.
    EXPECT_EQ((Quaternion{0, 0, 0, 0}.normalized()), Quaternion::identity());
}

TEST(Quaternion, AngleIsTheTurnBetweenRotationsAndIgnoresSign) {
    const Quaternion q = Quaternion::euler(0, 0, 30);
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), q), 30.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::angle(q, Quaternion{-q.x, -q.y, -q.z, -q.w}), 0.0f, 1e-4f);
    // The way from 170 to -170 passes through 180 and is 20 degrees long, not 340.
    EXPECT_NEAR(Quaternion::angle(Quaternion::euler(0, 170, 0), Quaternion::euler(0, -170, 0)),
                20.0f, 1e-3f);
    // small turns are not lost to rounding
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::euler(0.01f, 0, 0)), 0.01f,
                1e-4f);
}

struct SlerpCase {
    Quaternion a;
    Quaternion b;
    float t;
    // Chooses between slerp, which limits t to [0, 1], and slerpUnclamped, which carries on past
    // the ends.
    bool clamped;
    Quaternion expected;
};

void PrintTo(const SlerpCase& c, std::ostream* os) {
    *os << c.a << " -> " << c.b << " at " << c.t;
}

class Slerp : public testing::TestWithParam<SlerpCase> {};

TEST_P(Slerp, FollowsTheShorterArc) {
    const SlerpCase& c = GetParam();
    const Quaternion q =
        c.clamped ? Quaternion::slerp(c.a, c.b, c.t) : Quaternion::slerpUnclamped(c.a, c.b, c.t);
    EXPECT_TRUE(sameRotation(q, c.expected));
    // sameRotation normalises its arguments, so a result of the wrong length shows up only here.
    EXPECT_NEAR(Quaternion::dot(q, q), 1.0f, 1e-5f);
}

const Quaternion kZ40 = Quaternion::euler(0, 0, 40);
// The same rotation as kZ40 with the opposite sign. It reads kZ40 while being initialised and so
// has to be defined after it.
const Quaternion kZ40Negated{-kZ40.x, -kZ40.y, -kZ40.z, -kZ40.w};

// A t of 1.5 stops at 40 degrees when clamped and reaches 60 when not. Towards the negated end a
// quarter of the way must still be 10 degrees, along the short arc. The last case has ends only
// 0.01 degrees apart, where the sine that the usual formula divides by is nearly zero; returning
// either end would miss by 0.005 degrees, more than the 0.001 allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, Slerp,
    testing::Values(
        SlerpCase{Quaternion::identity(), Quaternion::euler(0, 90, 0), 0.5f, true,
                  Quaternion::euler(0, 45, 0)},
        SlerpCase{Quaternion::identity(), kZ40, 0.0f, true, Quaternion::identity()},
        SlerpCase{Quaternion::identity(), kZ40, 1.0f, true, kZ40},
        SlerpCase{Quaternion::identity(), kZ40, 1.5f, true, kZ40},
        SlerpCase{Quaternion::identity(), kZ40, -0.5f, true, Quaternion::identity()},
        SlerpCase{Quaternion::identity(), kZ40, 1.5f, false, Quaternion::euler(0, 0, 60)},
        SlerpCase{Quaternion::identity(), kZ40Negated, 0.25f, true, Quaternion::euler(0, 0, 10)},
        SlerpCase{Quaternion::euler(0, 170, 0), Quaternion::euler(0, -170, 0), 0.5f, true,
                  Quaternion::euler(0, 180, 0)},
        SlerpCase{Quaternion::euler(0, 0, 10), Quaternion::euler(0, 0, 10.01f), 0.5f, true,
                  Quaternion::euler(0, 0, 10.005f)}));

} // namespace
} // namespace platform
