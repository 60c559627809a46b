#include "platform/sdk/secret_fingerprint.h"

#include <cstdint>

namespace platform {

std::string secretFingerprint(std::string_view secret) {
    if (secret.empty()) {
        return "none";
    }
    // FNV-1a 64; six hex digits (24 of 64 bits) are enough to tell accounts apart and say
    // nothing useful about a 128-bit key.
    std::uint64_t hash = 14695981039346656037ULL;
    for (char c : secret) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string tag = "#";
    for (int shift = 60; shift >= 40; shift -= 4) {
        tag += kHex[(hash >> static_cast<unsigned>(shift)) & 0xFU];
    }
    return tag;
}

} // namespace platform
