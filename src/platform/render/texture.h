#pragma once

#include "platform/math/color.h"
#include "platform/render/picture_file.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

/// An RGBA8 picture kept on the CPU. Pixel (x, y) counts from the bottom-left corner, and the
/// pixel buffer is row-major from the bottom row up (entry x + y * width). Writes change the CPU
/// copy only; `apply()` marks it for upload, and every renderer that draws the texture
/// re-uploads it on its next use.
class Texture2D {
public:
    /// A width x height texture filled with `fill`. Sizes below 1 become 1; above 16384 they
    /// are logged and clamped.
    Texture2D(int width, int height, Color32 fill = Color32{0, 0, 0, 0});
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    /// Decodes a PNG file. Returns null and logs one line naming the file when it is missing,
    /// not a readable PNG, or (checked before decoding) more than 16384 pixels on a side or
    /// 64 M pixels in all.
    [[nodiscard]] static std::shared_ptr<Texture2D> loadPng(const std::string& path);
    /// Decodes a PNG or a WebP file, with the same checks and log line.
    [[nodiscard]] static std::shared_ptr<Texture2D> load(const std::string& path);
    /// Takes a decoded picture's pixels (no copy). Null and its error logged when it has none.
    [[nodiscard]] static std::shared_ptr<Texture2D> fromPicture(DecodedPicture picture,
                                                                std::string name);

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }

    /// The pixel at (x, y); coordinates outside the texture are clamped to its edge.
    [[nodiscard]] Color32 getPixel(int x, int y) const;
    /// Overwrites one pixel; a write outside the texture is ignored.
    void setPixel(int x, int y, Color32 color);
    /// Overwrites every pixel from `pixels` (width * height entries, bottom row first). A buffer
    /// of another size is rejected with a log line and leaves the texture unchanged.
    bool setPixels(std::span<const Color32> pixels);
    /// Fills every pixel with one colour.
    void fill(Color32 color);
    [[nodiscard]] std::span<const Color32> pixels() const { return m_pixels; }

    /// Marks the CPU pixels as the ones to show from the next draw on.
    void apply() { ++m_version; }

    /// Writes the pixels as a PNG file; false (and a log line) when it cannot be written.
    bool savePng(const std::string& path) const;

    /// Unique for the life of the program (renderers key their uploads on it).
    [[nodiscard]] std::uint64_t serial() const { return m_serial; }
    /// Counts `apply()` calls, so a renderer can tell a stale upload.
    [[nodiscard]] std::uint32_t version() const { return m_version; }

    [[nodiscard]] const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

private:
    Texture2D(int width, int height, std::vector<Color32> pixels);

    int m_width;
    int m_height;
    std::vector<Color32> m_pixels;
    std::uint64_t m_serial;
    std::uint32_t m_version = 1;
    std::string m_name;
};

} // namespace platform
