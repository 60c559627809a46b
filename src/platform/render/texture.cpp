#include "platform/render/texture.h"

#include "platform/core/debug_log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace platform {

namespace {

// Beyond what any GPU takes; a bigger request is a data error, not a reason to exhaust memory.
constexpr int kMaxSide = 16384;

int side(int requested, const char* axis) {
    if (requested > kMaxSide) {
        Debug::logError(std::string("Texture: ") + axis + " " + std::to_string(requested) +
                        " is too large; using " + std::to_string(kMaxSide));
        return kMaxSide;
    }
    return std::max(requested, 1);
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
    SDL_Surface* loaded = IMG_Load(path.c_str());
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
