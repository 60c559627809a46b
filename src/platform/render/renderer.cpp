/*
 * Picks the backend for a new renderer and saves frames as PNG files. A requested path waits in
 * m_screenshotPath until the backend calls takeRequestedScreenshot at the end of a frame, which
 * hands it to screenshot.
 */
#include "platform/render/renderer.h"

#include "platform/core/debug_log.h"
#include "platform/render/sdl_renderer.h"

#include <SDL_image.h>

namespace platform {

Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::create(const RendererOptions& options) {
    if (options.width <= 0 || options.height <= 0) {
        Debug::logError("Renderer: invalid frame size " + std::to_string(options.width) + "x" +
                        std::to_string(options.height));
        return nullptr;
    }
    return options.mode == RenderMode::Windowed ? createWindowRenderer(options)
                                                : createOffscreenRenderer(options);
}

bool Renderer::screenshot(const std::string& path) {
    std::vector<Color32> pixels = readPixels();
    const int w = width();
    const int h = height();
    // readPixels can come back empty, and SDL will read w * h entries, so any other count is
    // refused.
    if (pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) ||
        pixels.empty()) {
        Debug::logError("Renderer: no frame to write to " + path);
        return false;
    }
    // The surface borrows the vector's memory instead of copying it, so `pixels` must outlive it;
    // SDL_FreeSurface leaves that memory alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4,
                                                              SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) {
        Debug::logError("Renderer: cannot write " + path + ": " + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) {
        Debug::logError("Renderer: cannot write " + path + ": " + IMG_GetError());
    }
    return ok;
}

void Renderer::takeRequestedScreenshot() {
    if (m_screenshotPath.empty()) {
        return;
    }
    // The request is taken out before writing, so a failed write is not tried again every frame.
    const std::string path = std::move(m_screenshotPath);
    m_screenshotPath.clear();
    (void)screenshot(path);
}

} // namespace platform
