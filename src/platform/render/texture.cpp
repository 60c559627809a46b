#include "platform/render/texture.h"

#include "platform/core/debug_log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

namespace platform {

namespace {

// Beyond what any GPU takes; a bigger request is a data error, not a reason to exhaust memory.
constexpr int kMaxSide = 16384;
// A small compressed file can claim a huge picture: 64 M pixels (256 MB decoded) is far past
// any asset of ours, so anything bigger is refused before it is decoded.
constexpr std::uint64_t kMaxPixels = 64ULL * 1024 * 1024;

int side(int requested, const char* axis) {
    if (requested > kMaxSide) {
        Debug::logError(std::string("Texture: ") + axis + " " + std::to_string(requested) +
                        " is too large; using " + std::to_string(kMaxSide));
        return kMaxSide;
    }
    return std::max(requested, 1);
}

std::uint32_t bigEndian32(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24U) | (std::uint32_t{bytes[1]} << 16U) |
           (std::uint32_t{bytes[2]} << 8U) | std::uint32_t{bytes[3]};
}

/// Why the PNG in `rw` must not be decoded ("" when its header is fine). Reads the signature
/// and the IHDR chunk, then seeks back to the start.
std::string refusePngHeader(SDL_RWops* rw) {
    std::array<std::uint8_t, 24> head{};
    const std::size_t got = SDL_RWread(rw, head.data(), 1, head.size());
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    static constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P',  'N',  'G',
                                                            '\r', '\n', 0x1A, '\n'};
    if (got < head.size() || !std::equal(kSignature.begin(), kSignature.end(), head.begin()) ||
        std::memcmp(head.data() + 12, "IHDR", 4) != 0) {
        return "not a PNG file";
    }
    const std::uint32_t width = bigEndian32(head.data() + 16);
    const std::uint32_t height = bigEndian32(head.data() + 20);
    if (width > kMaxSide || height > kMaxSide ||
        std::uint64_t{width} * std::uint64_t{height} > kMaxPixels) {
        return std::to_string(width) + "x" + std::to_string(height) +
               " pixels is more than a picture may have (" + std::to_string(kMaxSide) +
               " a side, " + std::to_string(kMaxPixels / (1024 * 1024)) + " M pixels)";
    }
    return {};
}

std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

} // namespace

Texture2D::Texture2D(int width, int height, Color32 fill)
    : m_width(side(width, "width")), m_height(side(height, "height")),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), fill),
      m_serial(nextSerial()) {}

std::shared_ptr<Texture2D> Texture2D::loadPng(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) {
        Debug::logError("Texture: cannot load picture " + path + ": " + SDL_GetError());
        return nullptr;
    }
    if (const std::string refused = refusePngHeader(rw); !refused.empty()) {
        SDL_RWclose(rw);
        Debug::logError("Texture: cannot load picture " + path + ": " + refused);
        return nullptr;
    }
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (loaded == nullptr) {
        Debug::logError("Texture: cannot load picture " + path + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        Debug::logError("Texture: cannot convert picture " + path + ": " + SDL_GetError());
        return nullptr;
    }
    if (rgba->w < 1 || rgba->h < 1 || rgba->w > kMaxSide || rgba->h > kMaxSide) {
        // The header said otherwise; the row copy below relies on the texture's full size.
        Debug::logError("Texture: cannot load picture " + path + ": decoded to " +
                        std::to_string(rgba->w) + "x" + std::to_string(rgba->h));
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(rgba->w, rgba->h);
    // ABGR8888 is R, G, B, A in memory on little and big endian alike; rows flip to bottom-up.
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * sizeof(Color32);
    for (int y = 0; y < rgba->h; ++y) {
        const std::uint8_t* row =
            bytes + static_cast<std::ptrdiff_t>(rgba->h - 1 - y) * rgba->pitch;
        std::memcpy(
            &texture->m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w)],
            row, rowBytes);
    }
    SDL_FreeSurface(rgba);
    texture->setName(path);
    return texture;
}

Color32 Texture2D::getPixel(int x, int y) const {
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                    static_cast<std::size_t>(x)];
}

void Texture2D::setPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
             static_cast<std::size_t>(x)] = color;
}

bool Texture2D::setPixels(std::span<const Color32> pixels) {
    if (pixels.size() != m_pixels.size()) {
        Debug::logError("Texture " + m_name + ": setPixels got " + std::to_string(pixels.size()) +
                        " pixels for a " + std::to_string(m_width) + "x" +
                        std::to_string(m_height) + " texture");
        return false;
    }
    std::copy(pixels.begin(), pixels.end(), m_pixels.begin());
    return true;
}

void Texture2D::fill(Color32 color) {
    std::fill(m_pixels.begin(), m_pixels.end(), color);
}

bool Texture2D::savePng(const std::string& path) const {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) {
        Debug::logError("Texture: cannot write " + path + ": " + SDL_GetError());
        return false;
    }
    auto* bytes = static_cast<std::uint8_t*>(surface->pixels);
    const auto rowBytes = static_cast<std::size_t>(m_width) * sizeof(Color32);
    for (int y = 0; y < m_height; ++y) {
        std::memcpy(bytes + static_cast<std::ptrdiff_t>(m_height - 1 - y) * surface->pitch,
                    &m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width)],
                    rowBytes);
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) {
        Debug::logError("Texture: cannot write " + path + ": " + IMG_GetError());
    }
    return ok;
}

} // namespace platform
