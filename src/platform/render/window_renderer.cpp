/*
 * Opens an SDL window and gives the shared SDL drawing code a renderer for it. open sets up the
 * video subsystem if needed, then the window, then the renderer, and passes the last to adopt; the
 * destructor undoes these in reverse, also after an open that stopped halfway. Sizes are reported
 * in window units, while applyOutputScale maps them to output pixels.
 */
#include "platform/core/debug_log.h"
#include "platform/render/sdl_renderer.h"

namespace platform {

namespace {

/// A window with its own SDL renderer (accelerated and vsync'd when the driver offers it).
class WindowRenderer final : public SdlRenderer {
public:
    ~WindowRenderer() override {
        // Must happen here: the base destructor runs after this body, when the window is already
        // gone.
        releaseRenderer();
        if (m_window != nullptr) {
            SDL_DestroyWindow(m_window);
        }
        // Video stays running when something else had started it before open.
        if (m_ownsVideo) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    bool open(const RendererOptions& options) {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
                Debug::logError(std::string("Renderer: no video device: ") + SDL_GetError());
                return false;
            }
            m_ownsVideo = true;
        }
        Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.resizable) {
            flags |= SDL_WINDOW_RESIZABLE;
        }
        m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (m_window == nullptr) {
            Debug::logError(std::string("Renderer: cannot open a window: ") + SDL_GetError());
            return false;
        }
        Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
        if (options.vsync) {
            rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
        }
        SDL_Renderer* renderer = SDL_CreateRenderer(m_window, -1, rendererFlags);
        if (renderer == nullptr) {
            // With no flags SDL may pick a software driver too; the vsync request is dropped with
            // them.
            renderer = SDL_CreateRenderer(m_window, -1, 0); // whatever the driver has
        }
        if (renderer == nullptr) {
            Debug::logError(std::string("Renderer: cannot create a renderer: ") + SDL_GetError());
            return false;
        }
        adopt(renderer);
        return true;
    }

    [[nodiscard]] int width() const override {
        int w = 0;
        SDL_GetWindowSize(m_window, &w, nullptr);
        return w;
    }
    [[nodiscard]] int height() const override {
        int h = 0;
        SDL_GetWindowSize(m_window, nullptr, &h);
        return h;
    }
    // Requests are ignored; width() and height() ask SDL for the current window size each time.
    void resize(int /*width*/, int /*height*/) override {}
    [[nodiscard]] std::uint32_t windowId() const override { return SDL_GetWindowID(m_window); }
    [[nodiscard]] float pixelDensity() const override {
        int outW = 0;
        SDL_GetRendererOutputSize(sdl(), &outW, nullptr);
        const int w = width();
        // Falls back to 1 when either size is zero; a 2560-pixel output for a 1280-wide window
        // gives 2.
        return w > 0 && outW > 0 ? static_cast<float>(outW) / static_cast<float>(w) : 1.0F;
    }

protected:
    // Draw in window pixels whatever the output's pixel density; scaling rather than a
    // logical size, since the software renderer misplaces rotated copies under letterboxing.
    void applyOutputScale() override {
        int outW = 0;
        int outH = 0;
        SDL_GetRendererOutputSize(sdl(), &outW, &outH);
        const int w = width();
        const int h = height();
        // A zero-sized window keeps the previous scale instead of dividing by zero.
        if (w > 0 && h > 0) {
            SDL_RenderSetScale(sdl(), static_cast<float>(outW) / static_cast<float>(w),
                               static_cast<float>(outH) / static_cast<float>(h));
        }
    }

private:
    SDL_Window* m_window = nullptr;
    bool m_ownsVideo = false;
};

} // namespace

std::unique_ptr<Renderer> createWindowRenderer(const RendererOptions& options) {
    auto renderer = std::make_unique<WindowRenderer>();
    // Returning drops the half-opened object, whose destructor releases what open had obtained.
    if (!renderer->open(options)) {
        return nullptr;
    }
    return renderer;
}

} // namespace platform
