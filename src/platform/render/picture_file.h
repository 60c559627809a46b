#pragma once

#include "platform/math/color.h"

#include <string>
#include <vector>

namespace platform {

/// Picture files the engine reads. PNG and WebP are told apart by their first bytes, whatever
/// the file is called.
enum class PictureFormat { Png, WebP, Any };

/// A picture decoded from a file, ready to become a texture: RGBA8, rows from the bottom up.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
    std::string error; // why there are no pixels: "" when there are

    [[nodiscard]] bool ok() const { return error.empty(); }
};

/// Decodes a picture file of `format` (Any: PNG or WebP). A file that is missing, of another
/// format, unreadable, or (checked before decoding) more than 16384 pixels on a side or 64 M
/// pixels in all gives no pixels and an error naming the file. Safe on any thread.
[[nodiscard]] DecodedPicture decodePictureFile(const std::string& path,
                                               PictureFormat format = PictureFormat::Any);

/// The largest side and pixel count a picture may have: beyond any GPU, and a small compressed
/// file can claim a huge picture (64 M pixels decode to 256 MB), so bigger ones are refused.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr unsigned long long kMaxPicturePixels = 64ULL * 1024 * 1024;

} // namespace platform
