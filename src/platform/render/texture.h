#pragma once

#include "platform/math/color.h"
#include "platform/render/picture_file.h"

#include <cstdint>
#include <functional>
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

    /// Where the pixels of a texture made before them come from (a picture decoded later):
    /// called once, on the frame thread, when they are first needed.
    using PixelSource = std::function<DecodedPicture()>;
    /// A width x height texture whose pixels `source` makes at the first look at them: drawn,
    /// read, saved or written a pixel at a time (setPixels and fill overwrite them without
    /// asking it), unless receivePixels brought them first. Until then it holds no pixel memory.
    /// A picture with an error or of another size is logged once and leaves it transparent.
    [[nodiscard]] static std::shared_ptr<Texture2D> awaiting(int width, int height,
                                                             PixelSource source, std::string name);
    /// True while an awaiting texture's pixels are not made yet.
    [[nodiscard]] bool pixelsPending() const { return static_cast<bool>(m_source); }
    /// An awaiting texture's pixels, made elsewhere (a decode that finished in the background),
    /// taken as its source's would be; its source is dropped. Ignored once its pixels are there.
    void receivePixels(DecodedPicture picture);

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
    [[nodiscard]] std::span<const Color32> pixels() const {
        makePendingPixels();
        return m_pixels;
    }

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
    Texture2D(int width, int height, PixelBuffer pixels);
    [[nodiscard]] std::size_t pixelCount() const;
    /// Asks an awaiting texture's source for its pixels, once.
    void makePendingPixels() const {
        if (m_source) {
            makePixelsFromSource();
        }
    }
    void makePixelsFromSource() const;
    /// `picture`'s pixels when they fit, else transparent ones and a log line.
    void takePixels(DecodedPicture picture) const;

    int m_width;
    int m_height;
    // Made on first use for an awaiting texture, which a const look may be.
    mutable PixelBuffer m_pixels;
    mutable PixelSource m_source;
    std::uint64_t m_serial;
    std::uint32_t m_version = 1;
    std::string m_name;
};

} // namespace platform
