#include "platform/render/png_file.h"

#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <mutex>

// The browser build has no libpng: SDL_image's own decoder and writer, compiled in.

namespace platform {

namespace {

struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

} // namespace

std::string decodePng(SDL_RWops* rw, const PngRowsAt& rowsAt) {
    // SDL_image sets its decoders up on first use; once, before any worker can race to it.
    static std::once_flag imageInit;
    std::call_once(imageInit, [] { IMG_Init(IMG_INIT_PNG); });
    Surface loaded(IMG_LoadPNG_RW(rw));
    if (!loaded) {
        return IMG_GetError();
    }
    if (loaded->format->format != SDL_PIXELFORMAT_ABGR8888) {
        // ABGR8888 is R, G, B, A in memory on little and big endian alike.
        loaded.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0));
        if (!loaded) {
            return std::string("cannot convert it: ") + SDL_GetError();
        }
    }
    std::ptrdiff_t stride = 0;
    std::uint8_t* top = rowsAt(loaded->w, loaded->h, stride);
    if (top == nullptr) {
        return "decoded to " + std::to_string(loaded->w) + "x" + std::to_string(loaded->h);
    }
    const auto* bytes = static_cast<const std::uint8_t*>(loaded->pixels);
    for (int y = 0; y < loaded->h; ++y) {
        std::memcpy(top + static_cast<std::ptrdiff_t>(y) * stride,
                    bytes + static_cast<std::ptrdiff_t>(y) * loaded->pitch,
                    static_cast<std::size_t>(loaded->w) * 4);
    }
    return {};
}

std::string encodePng(const std::string& path, int width, int height, const std::uint8_t* top,
                      std::ptrdiff_t stride) {
    if (width < 1 || height < 1 || top == nullptr) {
        return "no pixels";
    }
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888));
    if (!surface) {
        return SDL_GetError();
    }
    auto* bytes = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < height; ++y) {
        std::memcpy(bytes + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    top + static_cast<std::ptrdiff_t>(y) * stride,
                    static_cast<std::size_t>(width) * 4);
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        return IMG_GetError();
    }
    return {};
}

} // namespace platform
