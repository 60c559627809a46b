#pragma once

#include "platform/math/color.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

/// A 3x2 lossless WebP (cwebp -lossless -exact): bottom row red, transparent, green; top row
/// transparent, transparent, half-transparent blue.
inline const std::string& tinyWebp() {
    static const std::string bytes = [] {
        const unsigned char data[] = {
            0x52, 0x49, 0x46, 0x46, 0x30, 0x00, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50, 0x56, 0x50,
            0x38, 0x4c, 0x24, 0x00, 0x00, 0x00, 0x2f, 0x02, 0x40, 0x00, 0x10, 0x1f, 0x30, 0xc8,
            0x42, 0x02, 0x82, 0xea, 0xff, 0x5f, 0x02, 0x81, 0x24, 0x93, 0xfd, 0x29, 0x17, 0x90,
            0x10, 0x9e, 0xcb, 0x72, 0x01, 0xd8, 0xbc, 0x25, 0x0e, 0x12, 0x13, 0xd1, 0xff, 0x10};
        return std::string(reinterpret_cast<const char*>(data), sizeof(data));
    }();
    return bytes;
}

/// Pixels of tinyWebp(), (x, y) from the bottom left.
inline platform::Color32 tinyWebpPixel(int x, int y) {
    static const platform::Color32 bottom[3] = {{255, 0, 0, 255}, {0, 0, 0, 0}, {10, 200, 30, 255}};
    static const platform::Color32 top[3] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 255, 128}};
    return y == 0 ? bottom[x] : top[x];
}

inline void writeTinyWebp(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << tinyWebp();
}

} // namespace testsupport
