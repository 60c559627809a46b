/*
 * Supplies WebP files for tests in two ways: a tiny fixed picture embedded as bytes, with a table
 * of the pixels it should decode to, and an encoder for textures a test builds itself. Pixel
 * coordinates count from the bottom left, while the encoder is fed the top row first.
 */
#pragma once

#include "platform/math/color.h"
#include "platform/render/texture.h"

#include <webp/encode.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
        // The length is passed explicitly because the data holds zero bytes, at which a plain C
        // string would end.
        return std::string(reinterpret_cast<const char*>(data), sizeof(data));
    }();
    return bytes;
}

/// Pixels of tinyWebp(), (x, y) from the bottom left.
inline platform::Color32 tinyWebpPixel(int x, int y) {
    static const platform::Color32 bottom[3] = {{255, 0, 0, 255}, {0, 0, 0, 0}, {10, 200, 30, 255}};
    static const platform::Color32 top[3] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 255, 128}};
    // Expects x from 0 to 2 and y of 0 or 1; x is not checked, and any y other than 0 reads the
    // top row.
    return y == 0 ? bottom[x] : top[x];
}

inline void writeTinyWebp(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << tinyWebp();
}

/// Writes `picture` as a lossless WebP (as the asset build makes them, every pixel kept).
inline void writeWebp(const platform::Texture2D& picture, const std::filesystem::path& file) {
    const int w = picture.width();
    const int h = picture.height();
    std::vector<platform::Color32> topDown(static_cast<std::size_t>(w) *
                                           static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Flips the rows: in a 3 x 2 picture, pixel (0, 0) goes to index (2 - 1 - 0) * 3 + 0 =
            // 3, the start of the last row.
            topDown[static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) +
                    static_cast<std::size_t>(x)] = picture.getPixel(x, y);
        }
    }
    std::uint8_t* bytes = nullptr;
    // The stride is w * 4 because rows are packed at four bytes a pixel. The encoder allocates the
    // output, which WebPFree must release, and returns 0 on failure.
    const std::size_t size = WebPEncodeLosslessRGBA(
        reinterpret_cast<const std::uint8_t*>(topDown.data()), w, h, w * 4, &bytes);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    WebPFree(bytes);
}

} // namespace testsupport
