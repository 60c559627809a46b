#pragma once

#include "platform/math/color.h"
#include "platform/render/pixel_buffer.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector> // what users of the header had from it before PixelBuffer

namespace platform {

/// Picture files the engine reads. PNG and WebP are told apart by their first bytes, whatever
/// the file is called.
enum class PictureFormat { Png, WebP, Any };

/// A picture decoded from a file, ready to become a texture: RGBA8, rows from the bottom up.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    PixelBuffer pixels;
    std::string error; // why there are no pixels: "" when there are
    int fileWidth = 0; // the size the file holds, before any scaling
    int fileHeight = 0;

    [[nodiscard]] bool ok() const { return error.empty(); }
};

/// What a decode looks at between its steps: once it holds true, the decode ends early with
/// no pixels. Null: it never stops.
using DecodeStop = std::shared_ptr<const std::atomic<bool>>;

/// Decodes a picture file of `format` (Any: PNG or WebP). A file that is missing, of another
/// format, unreadable, or (checked before decoding) more than 16384 pixels on a side or 64 M
/// pixels in all gives no pixels and an error naming the file. Below a `scale` of 1 the pixels
/// are that much smaller (each side rounded, at least 1): a WebP is scaled by libwebp while it
/// decodes (an area average), so its full-size pixels are never kept; a PNG is decoded whole,
/// then sampled as SDL's renderers sample a texture drawn that much smaller (its linear
/// stretch), so drawing it at its own size shows what drawing the original scaled would. Safe
/// on any thread. Once `stop` holds true, a WebP's decoding ends at its next slice of data (a
/// fraction of a millisecond) with kDecodeStopped, so a picture nobody waits for any more (the
/// program quits) is not decoded to its end.
[[nodiscard]] DecodedPicture decodePictureFile(const std::string& path,
                                               PictureFormat format = PictureFormat::Any,
                                               float scale = 1.0F, const DecodeStop& stop = {});

/// A picture file's size as its header gives it, read without decoding the rest.
struct PictureHeader {
    int width = 0; // at the scale asked for, as decodePictureFile would make it
    int height = 0;
    int fileWidth = 0;
    int fileHeight = 0;
    std::string error; // why the file cannot be decoded, as decodePictureFile words it: "" if not

    [[nodiscard]] bool ok() const { return error.empty(); }
};

/// The size decodePictureFile(path, format, scale) gives a picture, from the file's first bytes
/// alone (a PNG's IHDR, a WebP's first chunk): a file that is missing, of another format or
/// too big gets the error the decode would give. A body that is corrupt shows only when it is
/// decoded. Safe on any thread.
[[nodiscard]] PictureHeader readPictureHeader(const std::string& path,
                                              PictureFormat format = PictureFormat::Any,
                                              float scale = 1.0F);

/// The reason a decode ended early by its DecodeStop gives.
inline constexpr const char* kDecodeStopped = "its decoding was given up";

/// A side of `side` pixels decoded at `scale` (below 1; otherwise the side itself): rounded, at
/// least 1.
[[nodiscard]] int scaledPictureSide(int side, float scale);

/// The largest side and pixel count a picture may have: beyond any GPU, and a small compressed
/// file can claim a huge picture (64 M pixels decode to 256 MB), so bigger ones are refused.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr unsigned long long kMaxPicturePixels = 64ULL * 1024 * 1024;

} // namespace platform
