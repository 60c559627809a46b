/*
 * Converts colours from hex text to float channels and from floats to bytes. fromHex joins two
 * hexDigit results per channel and returns nothing if the length, the # or a digit is wrong, while
 * fromColor sends each channel through toByte.
 */
#include "platform/math/color.h"

#include <cmath>

namespace platform {

namespace {

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

std::uint8_t toByte(float channel) {
    // NaN fails both comparisons inside clamp01; treat it as 0 rather than converting it.
    const float clamped = std::isnan(channel) ? 0.0f : Mathf::clamp01(channel);
    // lround takes halves away from zero: 0.5 gives 127.5, stored as 128.
    return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
}

} // namespace

std::optional<Color> Color::fromHex(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    float channels[4] = {0, 0, 0, 1};
    // Seven characters give three rounds, leaving alpha at its preset 1; nine give a fourth that
    // overwrites it.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const auto high = hexDigit(text[1 + i * 2]);
        const auto low = hexDigit(text[2 + i * 2]);
        if (!high || !low) {
            return std::nullopt;
        }
        channels[i] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color32 Color32::fromColor(Color c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

} // namespace platform
