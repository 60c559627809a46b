/*
 * Draws into a memory surface through SDL's software renderer, with the drawing itself left to the
 * SdlRenderer base. open builds a new surface and renderer and replaces the current pair only when
 * both exist, which serves first creation and resize alike. width, height and resize read the
 * surface, so they need one successful open first; the factory ensures this by returning null when
 * open fails.
 */
#include "platform/core/debug_log.h"
#include "platform/render/sdl_renderer.h"

#include <algorithm>

namespace platform {

namespace {

/// SDL's software renderer drawing into a surface: no window and no video driver needed.
class OffscreenRenderer final : public SdlRenderer {
public:
    ~OffscreenRenderer() override {
        // The renderer draws into the surface, so it must go first. Leaving it to the base
        // destructor would be too late, as that runs after this body.
        releaseRenderer();
        if (m_surface != nullptr) {
            SDL_FreeSurface(m_surface);
        }
    }

    bool open(int width, int height) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
            0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface == nullptr) {
            Debug::logError(std::string("Renderer: cannot create an offscreen target: ") +
                            SDL_GetError());
            return false;
        }
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        if (renderer == nullptr) {
            Debug::logError(std::string("Renderer: cannot create a software renderer: ") +
                            SDL_GetError());
            // No renderer took the new surface, so it is freed here; the members still hold the
            // previous pair.
            SDL_FreeSurface(surface);
            return false;
        }
        // From here nothing can fail, so the old pair can go, again renderer before surface.
        releaseRenderer();
        if (m_surface != nullptr) {
            SDL_FreeSurface(m_surface);
        }
        m_surface = surface;
        adopt(renderer);
        return true;
    }

    [[nodiscard]] int width() const override { return m_surface->w; }
    [[nodiscard]] int height() const override { return m_surface->h; }
    void resize(int width, int height) override {
        if (width != m_surface->w || height != m_surface->h) {
            open(width, height); // keeps the old target when the new one cannot be made
        }
    }
    [[nodiscard]] std::uint32_t windowId() const override { return 0; }

private:
    SDL_Surface* m_surface = nullptr;
};

} // namespace

std::unique_ptr<Renderer> createOffscreenRenderer(const RendererOptions& options) {
    auto renderer = std::make_unique<OffscreenRenderer>();
    if (!renderer->open(options.width, options.height)) {
        return nullptr;
    }
    return renderer;
}

} // namespace platform
