/*
 * Compares evaluate with known points of each curve and checks the shape between them. The
 * parameterized test covers the ends, three inner points and input outside the range; two plain
 * tests then follow the elastic peak and the steady rise of the curves that do not overshoot.
 */
#include "platform/tween/easing.h"

#include <gtest/gtest.h>

#include <limits>

namespace platform {
namespace {

struct EaseCase {
    Ease ease;
    float quarter; // value at t = 0.25
    float half;
    float threeQuarters;
};

class Easing : public testing::TestWithParam<EaseCase> {};

// Inner points get a tolerance, but the ends must be exactly 0 and 1.
TEST_P(Easing, MatchesTheCurveAndEndsExactly) {
    const EaseCase& c = GetParam();
    SCOPED_TRACE(easeName(c.ease));
    EXPECT_EQ(evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_NEAR(evaluate(c.ease, 0.25f), c.quarter, 1e-5f);
    EXPECT_NEAR(evaluate(c.ease, 0.5f), c.half, 1e-5f);
    EXPECT_NEAR(evaluate(c.ease, 0.75f), c.threeQuarters, 1e-5f);
    EXPECT_EQ(evaluate(c.ease, 1.0f), 1.0f);
    // outside [0, 1] and NaN clamp to the ends
    EXPECT_EQ(evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(evaluate(c.ease, 1.5f), 1.0f);
    // NaN fails every ordered comparison, so it needs its own expectation: it goes to the start,
    // not the end.
    EXPECT_EQ(evaluate(c.ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

// The polynomial rows can be worked out by hand: InQuad at 0.25 is 0.25 squared, 0.0625, and
// OutCubic is 1 - 0.75 cubed, 0.578125. OutBack is already above 1 at the half.
INSTANTIATE_TEST_SUITE_P(
    Curves, Easing,
    testing::Values(EaseCase{Ease::Linear, 0.25f, 0.5f, 0.75f},
                    EaseCase{Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
                    EaseCase{Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
                    EaseCase{Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
                    EaseCase{Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
                    EaseCase{Ease::OutQuart, 0.68359375f, 0.9375f, 0.99609375f},
                    EaseCase{Ease::OutBack, 0.817410f, 1.087697f, 1.064137f},
                    EaseCase{Ease::OutElastic, 0.700844f, 0.978366f, 1.005524f}));

TEST(Easing, OutElasticOvershootsEarlyThenSettles) {
    float peak = 0.0f;
    float peakAt = 0.0f;
    // Samples t from 0.001 to 0.299 in steps of a thousandth, fine enough for the 0.002 allowed on
    // the peak's place.
    for (int i = 1; i < 300; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        if (evaluate(Ease::OutElastic, t) > peak) {
            peak = evaluate(Ease::OutElastic, t);
            peakAt = t;
        }
    }
    EXPECT_NEAR(peak, 1.8673f, 1e-3f);
    EXPECT_NEAR(peakAt, 0.09f, 0.002f);
    EXPECT_NEAR(evaluate(Ease::OutElastic, 0.99f), 1.0f, 0.01f);
    // the curve leaves 0 continuously rather than jumping
    EXPECT_LT(evaluate(Ease::OutElastic, 0.001f), 0.1f);
}

TEST(Easing, OutCurvesRiseMonotonically) {
    // OutBack and OutElastic are left out because they pass 1 and come back: OutBack falls from
    // 1.0877 at 0.5 to 1.0641 at 0.75.
    for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic,
                      Ease::OutQuart}) {
        float previous = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            const float v = evaluate(ease, static_cast<float>(i) / 100.0f);
            EXPECT_GE(v, previous) << easeName(ease) << " at " << i;
            previous = v;
        }
    }
}

} // namespace
} // namespace platform
