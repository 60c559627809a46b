#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::Mathf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = std::numeric_limits<float>::epsilon();

[[nodiscard]] inline float clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
[[nodiscard]] inline int clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
[[nodiscard]] inline float clamp01(float value) {
    return clamp(value, 0.0f, 1.0f);
}

/// a + (b - a) * t with t clamped to [0, 1].
[[nodiscard]] inline float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
[[nodiscard]] inline float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

/// Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
[[nodiscard]] inline float inverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    return clamp01((value - a) / (b - a));
}

/// Equal within a relative tolerance of 1e-6, or a few float epsilons near zero.
[[nodiscard]] inline bool approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, kEpsilon * 8.0f);
}

/// Steps from `current` towards `target` by at most `maxDelta`, never past it.
[[nodiscard]] inline float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

/// -1 for negative values, 1 otherwise (0 counts as positive).
[[nodiscard]] inline float sign(float value) {
    return value < 0.0f ? -1.0f : 1.0f;
}

namespace detail {
// Out-of-range float-to-int conversion is undefined: saturate instead (NaN gives 0).
[[nodiscard]] inline int saturate(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr float kLow = -2147483648.0f; // exactly representable, unlike INT_MAX
    if (value < kLow) {
        return std::numeric_limits<int>::min();
    }
    if (value >= -kLow) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}
} // namespace detail

/// Nearest integer, halves to the even one (2.5 -> 2, 3.5 -> 4); saturates outside int.
[[nodiscard]] inline int roundToInt(float value) {
    return detail::saturate(std::nearbyint(value));
}
[[nodiscard]] inline int floorToInt(float value) {
    return detail::saturate(std::floor(value));
}
[[nodiscard]] inline int ceilToInt(float value) {
    return detail::saturate(std::ceil(value));
}

/// Wraps t into [0, length); `length` must be positive.
[[nodiscard]] inline float repeat(float t, float length) {
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

/// The shortest signed difference target - current between two angles, in (-180, 180].
[[nodiscard]] inline float deltaAngle(float current, float target) {
    float delta = repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

} // namespace platform::Mathf
