/*
 * Holds a texture's pixels on the CPU and makes them either at construction or at the first need.
 * A texture built from a size or a decoded picture owns a full buffer at once, while an awaiting
 * one keeps only its size and a source. A non-null `m_source` is what marks pixels as pending, so
 * every path that supplies them clears it. Reads and single-pixel writes go through
 * makePendingPixels() before touching the buffer; whole-texture writes drop the source instead.
 * None of the writes here changes the version, so callers follow them with apply().
 */
#include "platform/render/texture.h"

#include "platform/core/debug_log.h"
#include "platform/render/png_file.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace platform {

namespace {

// Beyond what any GPU takes; a bigger request is a data error, not a reason to exhaust memory.
constexpr int kMaxSide = kMaxPictureSide;

int side(int requested, const char* axis) {
    if (requested > kMaxSide) {
        Debug::logError(std::string("Texture: ") + axis + " " + std::to_string(requested) +
                        " is too large; using " + std::to_string(kMaxSide));
        return kMaxSide;
    }
    return std::max(requested, 1);
}

// Counts up before returning, so the first texture gets 1. The counter is atomic, so textures made
// on different threads still get different numbers.
std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

} // namespace

// The members are initialised in their declared order, so the buffer is sized from the limited
// width and height, not the requested ones: 0 x 5 gives 1 x 5 and five pixels.
Texture2D::Texture2D(int width, int height, Color32 fill)
    : m_width(side(width, "width")), m_height(side(height, "height")),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), fill),
      m_serial(nextSerial()) {}

// Takes the sizes as given, without limits or a check against the buffer: fromPicture checks
// beforehand, and awaiting sets limited sizes afterwards.
Texture2D::Texture2D(int width, int height, PixelBuffer pixels)
    : m_width(width), m_height(height), m_pixels(std::move(pixels)), m_serial(nextSerial()) {}

std::shared_ptr<Texture2D> Texture2D::fromPicture(DecodedPicture picture, std::string name) {
    // The pixel count must match the size exactly, because later indexing relies on width * height
    // entries.
    if (!picture.ok() || picture.width < 1 || picture.height < 1 ||
        picture.pixels.size() !=
            static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
        Debug::logError("Texture: " +
                        (picture.ok() ? "a picture without pixels: " + name : picture.error));
        return nullptr;
    }
    // Not make_shared: the constructor that takes the pixels is private.
    std::shared_ptr<Texture2D> texture(
        new Texture2D(picture.width, picture.height, std::move(picture.pixels)));
    texture->setName(std::move(name));
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::awaiting(int width, int height, PixelSource source,
                                               std::string name) {
    std::shared_ptr<Texture2D> texture(new Texture2D(width, height, PixelBuffer{}));
    // The limited size is the one a later picture must match; a picture of the size first asked
    // for is refused if that was out of range.
    texture->m_width = side(width, "width");
    texture->m_height = side(height, "height");
    texture->m_source = std::move(source);
    texture->setName(std::move(name));
    if (!texture->m_source) {
        texture->takePixels(DecodedPicture{}); // nothing to come: transparent from the start
    }
    return texture;
}

std::size_t Texture2D::pixelCount() const {
    return static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
}

void Texture2D::makePixelsFromSource() const {
    PixelSource source = std::move(m_source);
    m_source = nullptr; // asked once, even should it look at this texture itself
    try {
        takePixels(source());
    } catch (...) {
        m_source = std::move(source); // still awaited: the next look asks again
        throw;
    }
}

// Leaves a full-size buffer whichever branch runs, so indexing works afterwards. An error-free 0 x
// 0 picture gives transparent pixels without a log line.
void Texture2D::takePixels(DecodedPicture picture) const {
    if (picture.ok() && picture.width == m_width && picture.height == m_height &&
        picture.pixels.size() == pixelCount()) {
        m_pixels = std::move(picture.pixels);
        return;
    }
    if (!picture.ok()) {
        Debug::logError("Texture " + m_name + ": " + picture.error + "; it stays transparent");
    } else if (picture.width != 0 || picture.height != 0) {
        Debug::logError("Texture " + m_name + ": its picture decoded to " +
                        std::to_string(picture.width) + "x" + std::to_string(picture.height) +
                        ", not the " + std::to_string(m_width) + "x" + std::to_string(m_height) +
                        " its file's header gave; it stays transparent");
    }
    m_pixels = PixelBuffer(pixelCount(), Color32{0, 0, 0, 0});
}

void Texture2D::receivePixels(DecodedPicture picture) {
    if (!m_source) {
        return;
    }
    // Cleared first, so the pixels no longer count as pending and the source is not asked later.
    m_source = nullptr;
    takePixels(std::move(picture));
}

std::shared_ptr<Texture2D> Texture2D::loadPng(const std::string& path) {
    return fromPicture(decodePictureFile(path, PictureFormat::Png), path);
}

std::shared_ptr<Texture2D> Texture2D::load(const std::string& path) {
    return fromPicture(decodePictureFile(path), path);
}

Color32 Texture2D::getPixel(int x, int y) const {
    makePendingPixels();
    // In a texture 4 wide and 3 high, (-2, 9) becomes (0, 2), which is entry 2 * 4 + 0 = 8.
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                    static_cast<std::size_t>(x)];
}

void Texture2D::setPixel(int x, int y, Color32 color) {
    // Checked before the pixels are made, so an ignored write does not set off a decode.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    makePendingPixels();
    m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
             static_cast<std::size_t>(x)] = color;
}

bool Texture2D::setPixels(std::span<const Color32> pixels) {
    // Checked before the source is dropped, so a rejected buffer leaves an awaiting texture still
    // awaiting.
    if (pixels.size() != pixelCount()) {
        Debug::logError("Texture " + m_name + ": setPixels got " + std::to_string(pixels.size()) +
                        " pixels for a " + std::to_string(m_width) + "x" +
                        std::to_string(m_height) + " texture");
        return false;
    }
    if (m_source) {
        m_source = nullptr; // every pixel is overwritten: those awaited are not needed
        m_pixels = PixelBuffer::forOverwrite(pixelCount()); // every one written below
    }
    std::copy(pixels.begin(), pixels.end(), m_pixels.begin());
    return true;
}

void Texture2D::fill(Color32 color) {
    m_source = nullptr;
    if (m_pixels.size() != pixelCount()) {
        m_pixels = PixelBuffer::forOverwrite(pixelCount()); // an awaiting texture has none yet
    }
    std::fill(m_pixels.begin(), m_pixels.end(), color);
}

bool Texture2D::savePng(const std::string& path) const {
    makePendingPixels();
    // The rows go from the bottom up: the top row is the last one.
    const auto* top = reinterpret_cast<const std::uint8_t*>(
        &m_pixels[static_cast<std::size_t>(m_height - 1) * static_cast<std::size_t>(m_width)]);
    // The negative stride steps back one row in bytes: at 4 x 3, the rows start at entries 8, 4
    // and 0.
    const std::string problem = encodePng(path, m_width, m_height, top,
                                          -static_cast<std::ptrdiff_t>(m_width) *
                                              static_cast<std::ptrdiff_t>(sizeof(Color32)));
    if (!problem.empty()) {
        Debug::logError("Texture: cannot write " + path + ": " + problem);
    }
    return problem.empty();
}

} // namespace platform
