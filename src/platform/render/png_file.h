#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

/// Where the decoded rows of a width x height picture go: the top row's first byte, with
/// `stride` bytes from one row to the next (negative for rows laid from the bottom up). Null
/// refuses the picture.
using PngRowsAt = std::function<std::uint8_t*(int width, int height, std::ptrdiff_t& stride)>;

/// Decodes the PNG in `rw` to RGBA8 (R, G, B, A bytes: palettes, grey, 16-bit channels and a
/// transparent colour key all become that), each row written straight where `rowsAt` says.
/// "" or why not; a refusal by `rowsAt` says "decoded to WxH". Corrupt or truncated data is
/// an error, never a crash. Safe on any thread.
[[nodiscard]] std::string decodePng(SDL_RWops* rw, const PngRowsAt& rowsAt);

/// Writes width x height RGBA8 pixels, the top row at `top` and `stride` bytes between rows,
/// as a PNG file at `path`. "" or why not.
[[nodiscard]] std::string encodePng(const std::string& path, int width, int height,
                                    const std::uint8_t* top, std::ptrdiff_t stride);

} // namespace platform
