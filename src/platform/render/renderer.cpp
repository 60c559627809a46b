/*
 * Picks the backend for a renderer and writes its frames to PNG files. A requested screenshot is
 * only a stored path until the backend, ending a frame, calls takeRequestedScreenshot, which hands
 * the path to screenshot. That in turn gets its pixels from the backend's readPixels.
 */
#include "platform/render/renderer.h"

#include "platform/core/debug_log.h"
#include "platform/render/png_file.h"
#include "platform/render/sdl_renderer.h"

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
    // A failed read comes back empty; the second test also catches a 0x0 frame, where both counts
    // agree at 0.
    if (pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) ||
        pixels.empty()) {
        Debug::logError("Renderer: no frame to write to " + path);
        return false;
    }
    // The last argument is the bytes per row: 540 pixels of 4 bytes make 2160. An empty result
    // means success.
    const std::string problem =
        encodePng(path, w, h, reinterpret_cast<const std::uint8_t*>(pixels.data()),
                  static_cast<std::ptrdiff_t>(w) * static_cast<std::ptrdiff_t>(sizeof(Color32)));
    if (!problem.empty()) {
        Debug::logError("Renderer: cannot write " + path + ": " + problem);
    }
    return problem.empty();
}

void Renderer::takeRequestedScreenshot() {
    if (m_screenshotPath.empty()) {
        return;
    }
    const std::string path = std::move(m_screenshotPath);
    // A moved-from string has unspecified contents, so without this the next frame could write
    // again. A failed write is not retried.
    m_screenshotPath.clear();
    (void)screenshot(path);
}

} // namespace platform
