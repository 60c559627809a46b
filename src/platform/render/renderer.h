#pragma once

#include "platform/math/color.h"
#include "platform/math/vector2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class DrawList;

/// A rectangle of whole window pixels, origin at the bottom left and y up (as the draw list's
/// vertices are).
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

enum class RenderMode {
    Windowed, // an SDL window with a vsync'd renderer
    Headless, // SDL's software renderer on an offscreen surface; no window, no video driver
};

struct RendererOptions {
    RenderMode mode = RenderMode::Headless;
    int width = 540;
    int height = 960;
    std::string title = "Inkpass";
    bool vsync = true;
    bool resizable = true;
    int minimumSide = 0; ///< a window is not resized below this many pixels either way
};

/// Draws frames of triangles. Coordinates are window pixels with the origin at the bottom left
/// and y up (the UI's world space); the backend flips them. Both backends rasterise the same
/// vertices the same way, so a headless frame shows what the window would.
class Renderer {
public:
    /// Opens a window or an offscreen target. Null and a log line when the backend cannot
    /// start (no video device for a window).
    [[nodiscard]] static std::unique_ptr<Renderer> create(const RendererOptions& options);
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The frame size in window pixels (a window's current size; headless, as created).
    [[nodiscard]] virtual int width() const = 0;
    [[nodiscard]] virtual int height() const = 0;
    /// Resizes an offscreen target (a window follows its own size; there it does nothing).
    virtual void resize(int width, int height) = 0;
    /// SDL's id of the window, 0 headless (the host matches window events with it).
    [[nodiscard]] virtual std::uint32_t windowId() const = 0;
    /// Output pixels a window pixel covers across: 2 on a high-density screen, else 1.
    [[nodiscard]] virtual float pixelDensity() const { return 1.0F; }
    /// True when presenting waits for the display's next refresh (vsync); otherwise the
    /// caller paces its frames (refreshRate).
    [[nodiscard]] virtual bool presentWaitsForDisplay() const { return false; }
    /// The display's refresh rate in Hz (60 when it is not known, and headless).
    [[nodiscard]] virtual double refreshRate() const { return 60.0; }

    /// Starts a frame cleared to `clear`.
    virtual void beginFrame(Color clear) = 0;
    /// True when the backend still holds the last frame it presented, whole, at the current
    /// size: a frame may then redraw only the part that changed.
    [[nodiscard]] virtual bool keepsLastFrame() const { return false; }
    /// Starts a frame that redraws only `area`: it is cleared to `clear`, what is drawn lands
    /// only inside it, and the rest of the screen shows the last frame. Without a kept frame
    /// this is the whole-frame beginFrame.
    virtual void beginFrame(Color clear, const PixelRect& area) {
        (void)area;
        beginFrame(clear);
    }
    /// Draws the list's batches in order, alpha-blended, shifted by the shake offset.
    virtual void draw(const DrawList& list) = 0;
    /// Finishes the frame and shows it.
    virtual void endFrame() = 0;

    /// The pixels drawn so far in this frame (after endFrame: the last frame, headless only),
    /// width * height entries, top row first.
    [[nodiscard]] virtual std::vector<Color32> readPixels() = 0;
    /// Writes the current frame (as readPixels sees it) to a PNG file; false and a log line
    /// when it cannot.
    bool screenshot(const std::string& path);
    /// Writes the frame being drawn to `path` when it ends, before it is shown (the only
    /// moment a window's frame can be read). Replaces an earlier request.
    void requestScreenshot(std::string path) { m_screenshotPath = std::move(path); }

    /// Offset in window pixels added to everything drawn this frame (the vibration shake).
    /// Stays until set again.
    void setShakeOffset(Vector2 pixels) { m_shake = pixels; }
    [[nodiscard]] Vector2 shakeOffset() const { return m_shake; }

    /// Textures uploaded to the backend and not yet released (released some frames after the
    /// last draw that used them).
    [[nodiscard]] virtual int uploadedTextureCount() const = 0;
    /// Layers of settled triangles (DrawLayer) the backend keeps drawn; 0 when it draws them
    /// every frame. Released like uploads.
    [[nodiscard]] virtual int keptLayerCount() const { return 0; }

protected:
    Renderer() = default;
    /// Called by a backend at the end of a frame, before presenting.
    void takeRequestedScreenshot();

private:
    Vector2 m_shake;
    std::string m_screenshotPath;
};

} // namespace platform
