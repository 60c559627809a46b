#pragma once

#include <cstdint>

namespace platform {

/// The engine's one random source; seedable so tests and bots replay.
class Random {
public:
    /// A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    [[nodiscard]] static int range(int minInclusive, int maxExclusive);
    /// A uniform float in [minInclusive, maxInclusive].
    [[nodiscard]] static float range(float minInclusive, float maxInclusive);
    [[nodiscard]] static float value();
    static void seed(std::uint64_t seed);
};

} // namespace platform
