/*
 * Makes and checks random device ids. Both functions work from one length and one table of dash
 * positions, so an id that the first writes passes the second, which tests length, dashes and
 * lowercase hex digits.
 */
#include "platform/sdk/device_id.h"

#include <array>
#include <cstdint>
#include <random>

namespace platform {
namespace {

constexpr std::array<std::size_t, 4> kDashes = {8, 13, 18, 23};
constexpr std::size_t kLength = 36;

bool isDash(std::size_t index) {
    for (auto dash : kDashes) {
        if (dash == index) {
            return true;
        }
    }
    return false;
}

bool isLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

} // namespace

std::string newDeviceId() {
    // Not the game's seeded Random: two installs must never share an id.
    std::random_device entropy;
    // Two draws fill the upper and lower 32 bits of the seed.
    std::mt19937_64 bits((static_cast<std::uint64_t>(entropy()) << 32U) ^ entropy());
    std::uniform_int_distribution<int> nibble(0, 15);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(kLength);
    for (std::size_t i = 0; i < kLength; ++i) {
        if (isDash(i)) {
            id += '-';
        } else if (i == 14) {
            id += '4'; // version
        } else if (i == 19) {
            // The remainder is 0 to 3, so the digit is 8, 9, a or b: a draw of 14 leaves 2, and 8
            // + 2 picks 'a'.
            id += kHex[8 + nibble(bits) % 4]; // variant 10xx
        } else {
            id += kHex[nibble(bits)];
        }
    }
    return id;
}

bool isDeviceId(std::string_view text) {
    if (text.size() != kLength) {
        return false;
    }
    for (std::size_t i = 0; i < kLength; ++i) {
        if (isDash(i) ? text[i] != '-' : !isLowerHex(text[i])) {
            return false;
        }
    }
    return true;
}

} // namespace platform
