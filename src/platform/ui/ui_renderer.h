#pragma once

#include "platform/render/camera_renderer.h"
#include "platform/render/draw_list.h"

#include <functional>

namespace platform {

class Canvas;
class Renderer;
class Scene;

/// Turns canvases into draw lists for a renderer: every active root canvas in draw order, each
/// graphic in hierarchy order (children above their parent, later siblings above earlier
/// ones). Keeps its list's memory from frame to frame.
class UiRenderer {
public:
    /// Draws, between the renderer's beginFrame and endFrame: what each camera of `scene` sees
    /// (none on a screen without cameras), every active root canvas, the frame's remaining
    /// immediate-mode lines (GL), then the overlay and the lines it issued.
    void drawScene(Renderer& renderer, const Scene& scene);
    /// Fills the frame's list as drawScene would, for a frame of width x height pixels,
    /// without drawing it (the host compares it with the last presented one first).
    void buildScene(const Scene& scene, int width, int height);
    void drawCanvas(Renderer& renderer, Canvas& canvas);

    /// Fills `list` (cleared first) with the scene's canvases without drawing it.
    static void buildSceneList(const Scene& scene, DrawList& list);
    /// Appends one canvas's graphics to `list`.
    static void appendCanvas(Canvas& canvas, DrawList& list);

    /// Drawn above everything else, with the frame's size (the immediate-mode GUI); replaces
    /// an earlier one, an empty function removes it.
    using Overlay = std::function<void(DrawList& list, int width, int height)>;
    void setOverlay(Overlay overlay) { m_overlay = std::move(overlay); }

    /// The list of the last draw or build (for the host, stats and tests).
    [[nodiscard]] const DrawList& lastList() const { return m_list; }

private:
    DrawList m_list;
    CameraRenderer m_cameras;
    Overlay m_overlay;
};

} // namespace platform
