/*
 * Computes eased progress from closed formulas in double precision. evaluate settles both ends
 * before it picks a curve, so the formulas see only progress strictly between 0 and 1, and their
 * rounding cannot shift the end values. The elastic curve is worked out in a helper.
 */
#include "platform/tween/easing.h"

#include <cmath>

namespace platform {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Overshoot of OutBack and amplitude of OutElastic: the customary 1.70158 (about 10% overshoot
// for OutBack). The elastic period is a fraction of the duration.
constexpr double kOvershoot = 1.70158;
constexpr double kElasticPeriod = 0.3;

double outElastic(double t) {
    double amplitude = kOvershoot;
    double shift = kElasticPeriod / 4.0; // phase for amplitude 1: the curve then starts at 0
    if (amplitude < 1.0) {
        amplitude = 1.0;
    } else {
        // This phase makes the sine term equal -1 at t = 0, so the curve starts at 0. With
        // amplitude 1.70158 the shift is about 0.03.
        shift = kElasticPeriod / kTwoPi * std::asin(1.0 / amplitude);
    }
    return amplitude * std::pow(2.0, -10.0 * t) * std::sin((t - shift) * kTwoPi / kElasticPeriod) +
           1.0;
}

} // namespace

float evaluate(Ease ease, float progress) {
    // The negated comparison also catches NaN, which a plain progress <= 0 would let through.
    if (!(progress > 0.0f)) {
        return 0.0f;
    }
    if (progress >= 1.0f) {
        return 1.0f;
    }
    const double t = progress;
    double v = t;
    switch (ease) {
    case Ease::Linear:
        v = t;
        break;
    case Ease::InQuad:
        v = t * t;
        break;
    case Ease::OutQuad:
        v = -t * (t - 2.0);
        break;
    case Ease::InOutQuad:
        // Two mirrored halves: 0.25 gives 0.125 and 0.75 gives 0.875.
        v = t < 0.5 ? 2.0 * t * t : 1.0 - 2.0 * (1.0 - t) * (1.0 - t);
        break;
    case Ease::OutCubic:
        v = (t - 1.0) * (t - 1.0) * (t - 1.0) + 1.0;
        break;
    case Ease::OutQuart: {
        const double u = (t - 1.0) * (t - 1.0);
        v = 1.0 - u * u;
        break;
    }
    case Ease::OutBack: {
        const double u = t - 1.0;
        // Passes 1 before settling: at t = 0.5, u is -0.5 and the result is about 1.088.
        v = u * u * ((kOvershoot + 1.0) * u + kOvershoot) + 1.0;
        break;
    }
    case Ease::OutElastic:
        v = outElastic(t);
        break;
    }
    return static_cast<float>(v);
}

const char* easeName(Ease ease) {
    switch (ease) {
    case Ease::Linear:
        return "Linear";
    case Ease::OutQuad:
        return "OutQuad";
    case Ease::OutQuart:
        return "OutQuart";
    case Ease::OutElastic:
        return "OutElastic";
    case Ease::InQuad:
        return "InQuad";
    case Ease::InOutQuad:
        return "InOutQuad";
    case Ease::OutBack:
        return "OutBack";
    case Ease::OutCubic:
        return "OutCubic";
    }
    // Reached only by a value that matches none of the enumerators.
    return "Unknown";
}

} // namespace platform
