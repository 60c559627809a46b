#include "platform/core/debug_log.h"
#include "platform/render/sdl_renderer.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace platform {

namespace {

/// Whether the machine has a graphics device OpenGL could use (on Linux: a DRM node or
/// NVIDIA's device); elsewhere there is taken to be one.
bool gpuPresent() {
#if defined(__linux__)
    std::error_code error;
    for (const char* device :
         {"/dev/dri/renderD128", "/dev/dri/card0", "/dev/dri/card1", "/dev/nvidia0"}) {
        if (std::filesystem::exists(device, error)) {
            return true;
        }
    }
    return false;
#else
    return true;
#endif
}

int driverIndex(std::string_view name) {
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) {
            return i;
        }
    }
    return -1;
}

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
        if (options.minimumSide > 0) {
            SDL_SetWindowMinimumSize(m_window, options.minimumSide, options.minimumSide);
        }
        const Uint32 vsync = options.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0U;
        SDL_Renderer* renderer = nullptr;
        // SDL_RENDER_DRIVER, when set, is the user's choice; without a GPU, OpenGL would be
        // a software rasteriser too (Mesa's llvmpipe: 56 MB of LLVM, its start, a thread per
        // core), so SDL's own software renderer draws straight into the window's memory.
        if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr && !gpuPresent()) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer = SDL_CreateRenderer(m_window, driverIndex("software"), vsync);
        }
        if (renderer == nullptr) {
            renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | vsync);
        }
        if (renderer == nullptr) {
            renderer = SDL_CreateRenderer(m_window, -1, 0); // whatever the driver has
        }
        if (renderer == nullptr) {
            Debug::logError(std::string("Renderer: cannot create a renderer: ") + SDL_GetError());
            return false;
        }
        adopt(renderer);
        keepFrames();
        SDL_RendererInfo info{};
        // SDL's software renderer takes the vsync flag but presents at once.
        m_vsync = SDL_GetRendererInfo(renderer, &info) == 0 &&
                  (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                  std::string_view(info.name) != "software";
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
    void resize(int width, int height) override { SDL_SetWindowSize(m_window, width, height); }
    [[nodiscard]] std::uint32_t windowId() const override { return SDL_GetWindowID(m_window); }
    [[nodiscard]] bool presentWaitsForDisplay() const override { return m_vsync; }
    [[nodiscard]] double refreshRate() const override {
        SDL_DisplayMode mode{};
        if (SDL_GetWindowDisplayMode(m_window, &mode) == 0 && mode.refresh_rate > 0) {
            return mode.refresh_rate;
        }
        return 60.0;
    }
    [[nodiscard]] float pixelDensity() const override {
        int outW = 0;
        SDL_GetRendererOutputSize(sdl(), &outW, nullptr);
        const int w = width();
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
    bool m_vsync = false;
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
