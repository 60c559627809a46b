/*
 * Checks the float helpers, the conversions to int and the approximate comparison. The float cases
 * sit in one table, each with a label, a call and the expected result; the other tests loop over
 * their own cases or state them directly. Most of the entries aim at the edges: values outside a
 * range, empty or reversed ranges, wrapping angles, halves, huge values and NaN.
 */
#include "platform/math/mathf.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <limits>
#include <string>

namespace platform {
namespace {

// The call is stored as a function, so it runs inside the test body and not while the table is
// built.
struct FloatCase {
    std::string what;
    std::function<float()> call;
    float expected;
};

// Shows the label as the parameter, since a stored function has no readable value.
void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << c.what;
}

class MathfValues : public testing::TestWithParam<FloatCase> {};

TEST_P(MathfValues, Computes) {
    // The tolerance is absolute, which suits these small results; the largest is 180.
    EXPECT_NEAR(GetParam().call(), GetParam().expected, 1e-5f) << GetParam().what;
}

// A reversed range works by sign: (12.5 - 20) / (10 - 20) = 0.75. An empty range would divide 0 by
// 0, so it must give 0. repeat() stays in the positive range, so -0.5 with length 3 gives 2.5.
// deltaAngle() takes the short way round: 350 to 10 is 20, 1090 is three turns and 10, and a half
// turn comes out as +180. moveTowards() stops at the target, so 9 with step 3 ends at 10 and not
// 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, MathfValues,
    testing::Values(
        FloatCase{"clamp below", [] { return Mathf::clamp(-2.0f, 0.0f, 5.0f); }, 0.0f},
        FloatCase{"clamp above", [] { return Mathf::clamp(9.0f, 0.0f, 5.0f); }, 5.0f},
        FloatCase{"clamp01", [] { return Mathf::clamp01(1.5f); }, 1.0f},
        FloatCase{"lerp clamps t", [] { return Mathf::lerp(2.0f, 4.0f, 2.0f); }, 4.0f},
        FloatCase{"lerp", [] { return Mathf::lerp(2.0f, 4.0f, 0.25f); }, 2.5f},
        FloatCase{"lerpUnclamped", [] { return Mathf::lerpUnclamped(2.0f, 4.0f, -1.0f); }, 0.0f},
        FloatCase{"inverseLerp", [] { return Mathf::inverseLerp(10.0f, 20.0f, 12.5f); }, 0.25f},
        FloatCase{"inverseLerp reversed", [] { return Mathf::inverseLerp(20.0f, 10.0f, 12.5f); },
                  0.75f},
        FloatCase{"inverseLerp clamps", [] { return Mathf::inverseLerp(10.0f, 20.0f, 30.0f); },
                  1.0f},
        FloatCase{"inverseLerp empty", [] { return Mathf::inverseLerp(3.0f, 3.0f, 3.0f); }, 0.0f},
        FloatCase{"moveTowards step", [] { return Mathf::moveTowards(0.0f, 10.0f, 3.0f); }, 3.0f},
        FloatCase{"moveTowards down", [] { return Mathf::moveTowards(0.0f, -10.0f, 3.0f); }, -3.0f},
        FloatCase{"moveTowards arrives", [] { return Mathf::moveTowards(9.0f, 10.0f, 3.0f); },
                  10.0f},
        FloatCase{"repeat", [] { return Mathf::repeat(7.5f, 3.0f); }, 1.5f},
        FloatCase{"repeat negative", [] { return Mathf::repeat(-0.5f, 3.0f); }, 2.5f},
        FloatCase{"deltaAngle across 0", [] { return Mathf::deltaAngle(350.0f, 10.0f); }, 20.0f},
        FloatCase{"deltaAngle back", [] { return Mathf::deltaAngle(10.0f, 350.0f); }, -20.0f},
        FloatCase{"deltaAngle turns", [] { return Mathf::deltaAngle(0.0f, 1090.0f); }, 10.0f},
        FloatCase{"deltaAngle half", [] { return Mathf::deltaAngle(0.0f, 180.0f); }, 180.0f},
        FloatCase{"degrees to radians", [] { return 180.0f * Mathf::kDeg2Rad; }, Mathf::kPi},
        FloatCase{"radians to degrees", [] { return Mathf::kPi * Mathf::kRad2Deg; }, 180.0f}));

TEST(Mathf, IntConversionsRoundHalvesToEvenAndSaturate) {
    struct Case {
        float value;
        int round;
        int floor;
        int ceil;
    };
    // Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Values beyond int end at
    // its limits and NaN gives 0, because a plain C++ cast of either is undefined. The lowest int
    // is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
    const Case cases[] = {{2.5f, 2, 2, 3},
                          {3.5f, 4, 3, 4},
                          {-2.5f, -2, -3, -2},
                          {-0.4f, 0, -1, 0},
                          {7.0f, 7, 7, 7},
                          {1e20f, 2147483647, 2147483647, 2147483647},
                          {-1e20f, -2147483647 - 1, -2147483647 - 1, -2147483647 - 1},
                          {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::roundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(Mathf::floorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(Mathf::ceilToInt(c.value), c.ceil) << c.value;
    }
    EXPECT_EQ(Mathf::sign(-3.0f), -1.0f);
    // Zero counts as positive, so the result is 1 and not 0.
    EXPECT_EQ(Mathf::sign(0.0f), 1.0f);
}

TEST(Mathf, ApproximatelyScalesItsToleranceWithTheValues) {
    // The allowed difference grows with the values: about 0.05 passes at 100000, while 0.001 is
    // too much at 1. Next to zero a small fixed allowance has to take over, since a purely
    // relative one would shrink to nothing: 1e-7 passes there and 1e-5 does not.
    EXPECT_TRUE(Mathf::approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::approximately(100000.0f, 100000.05f));
    EXPECT_FALSE(Mathf::approximately(100000.0f, 100001.0f));
    EXPECT_TRUE(Mathf::approximately(0.0f, 1e-7f));
    EXPECT_FALSE(Mathf::approximately(0.0f, 1e-5f));
}

} // namespace
} // namespace platform
