/*
 * Provides a renderer whose target is a block of zeroed memory wrapped in an SDL surface. open()
 * builds pixels, surface and renderer in that order, and replaces the current target only once all
 * three exist; resize() goes through it too. Teardown runs the other way, since each layer uses
 * the one beneath it.
 */
#include "platform/core/debug_log.h"
#include "platform/render/frame_memory.h"
#include "platform/render/sdl_renderer.h"

#include <algorithm>
#include <string>
#include <utility>

namespace platform {

namespace {

/// SDL's software renderer drawing into a surface: no window and no video driver needed.
class OffscreenRenderer final : public SdlRenderer {
public:
    // m_pixels is freed after this body, when the members are destroyed, so the surface is gone
    // before its memory.
    ~OffscreenRenderer() override {
        releaseRenderer();
        if (m_surface != nullptr) {
            SDL_FreeSurface(m_surface);
        }
    }

    bool open(int width, int height) {
        // A zero or negative side becomes 1: open(0, 50) makes a 1x50 target.
        const int w = std::max(width, 1);
        const int h = std::max(height, 1);
        FrameMemory pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        if (pixels.empty()) {
            Debug::logError("Renderer: cannot create an offscreen target: no memory for " +
                            std::to_string(w) + "x" + std::to_string(h) + " pixels");
            return false;
        }
        // The surface borrows the memory, its rows packed without padding: 540 pixels wide gives a
        // pitch of 2160 bytes.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4,
                                                                  SDL_PIXELFORMAT_ARGB8888);
        if (surface == nullptr) {
            Debug::logError(std::string("Renderer: cannot create an offscreen target: ") +
                            SDL_GetError());
            return false;
        }
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        if (renderer == nullptr) {
            Debug::logError(std::string("Renderer: cannot create a software renderer: ") +
                            SDL_GetError());
            SDL_FreeSurface(surface);
            return false;
        }
        // Nothing below returns early, so the old target can go, renderer before surface.
        releaseRenderer();
        if (m_surface != nullptr) {
            SDL_FreeSurface(m_surface);
        }
        m_surface = surface;
        // Moving hands over the pointer without copying, so the address the new surface holds
        // stays valid.
        m_pixels = std::move(pixels); // after the surface that drew into the old ones
        adopt(renderer);
        return true;
    }

    [[nodiscard]] int width() const override { return m_surface->w; }
    [[nodiscard]] int height() const override { return m_surface->h; }
    // The new target starts zeroed; the old picture is not carried over.
    void resize(int width, int height) override {
        if (width != m_surface->w || height != m_surface->h) {
            open(width, height); // keeps the old target when the new one cannot be made
        }
    }
    [[nodiscard]] std::uint32_t windowId() const override { return 0; }

private:
    SDL_Surface* m_surface = nullptr;
    FrameMemory m_pixels; // the surface's pixels (it does not own them)
};

} // namespace

// Null when open() fails, which has then logged why; width() and height() rely on a surface being
// there.
std::unique_ptr<Renderer> createOffscreenRenderer(const RendererOptions& options) {
    auto renderer = std::make_unique<OffscreenRenderer>();
    if (!renderer->open(options.width, options.height)) {
        return nullptr;
    }
    return renderer;
}

} // namespace platform
