#pragma once

#include "platform/math/mathf.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

/// A linear RGBA colour with float channels, nominally in [0, 1] (arithmetic may leave it).
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    [[nodiscard]] static Color red() { return {1, 0, 0, 1}; }
    [[nodiscard]] static Color green() { return {0, 1, 0, 1}; }
    [[nodiscard]] static Color blue() { return {0, 0, 1, 1}; }
    [[nodiscard]] static Color white() { return {1, 1, 1, 1}; }
    [[nodiscard]] static Color black() { return {0, 0, 0, 1}; }
    /// The engine's yellow is a warm one, not pure (1, 1, 0).
    [[nodiscard]] static Color yellow() { return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}; }
    [[nodiscard]] static Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    [[nodiscard]] static Color clear() { return {0, 0, 0, 0}; }

    /// Parses "#RRGGBB" or "#RRGGBBAA" (hex digits in either case; alpha 1 when absent).
    [[nodiscard]] static std::optional<Color> fromHex(std::string_view text);

    [[nodiscard]] static Color lerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    /// t is clamped to [0, 1].
    [[nodiscard]] static Color lerp(Color x, Color y, float t) {
        return lerpUnclamped(x, y, Mathf::clamp01(t));
    }

    friend Color operator+(Color x, Color y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend Color operator-(Color x, Color y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    /// Component-wise (tinting).
    friend Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend Color operator*(float s, Color x) { return x * s; }
    friend bool operator==(Color x, Color y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend bool operator!=(Color x, Color y) { return !(x == y); }
};

/// An RGBA colour with 8-bit channels, as textures and pixel buffers store it.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    /// Each channel clamped to [0, 1], then scaled to 0..255 and rounded to nearest.
    [[nodiscard]] static Color32 fromColor(Color c);
    [[nodiscard]] Color toColor() const {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
    }

    friend bool operator==(Color32 x, Color32 y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend bool operator!=(Color32 x, Color32 y) { return !(x == y); }
};

} // namespace platform
