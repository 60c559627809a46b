/*
 * Draws uniform integers and floats from one generator shared by the whole process, which starts
 * from a random seed until seed() restarts its sequence.
 */
#include "platform/core/random.h"

#include <random>

namespace platform {
namespace {

std::mt19937_64& engine() {
    static std::mt19937_64 e{std::random_device{}()};
    return e;
}

} // namespace

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The distribution includes both ends, hence the - 1: range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(engine());
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) {
        return minInclusive;
    }
    std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
    return dist(engine());
}

float Random::value() {
    return range(0.0F, 1.0F);
}

void Random::seed(std::uint64_t seed) {
    engine().seed(seed);
}

} // namespace platform
