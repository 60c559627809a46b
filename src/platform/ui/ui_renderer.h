#pragma once

#include "platform/render/draw_list.h"

namespace platform {

class Canvas;
class Renderer;
class Scene;

/// Turns canvases into draw lists for a renderer: every active root canvas in draw order, each
/// graphic in hierarchy order (children above their parent, later siblings above earlier
/// ones). Keeps its list's memory from frame to frame.
class UiRenderer {
public:
    /// Draws every active root canvas of `scene`, then the frame's immediate-mode lines (GL),
    /// between the renderer's beginFrame and endFrame.
    void drawScene(Renderer& renderer, const Scene& scene);
    void drawCanvas(Renderer& renderer, Canvas& canvas);

    /// Fills `list` (cleared first) with the scene's canvases without drawing it.
    static void buildSceneList(const Scene& scene, DrawList& list);
    /// Appends one canvas's graphics to `list`.
    static void appendCanvas(Canvas& canvas, DrawList& list);

    /// The list of the last draw (for stats and tests).
    [[nodiscard]] const DrawList& lastList() const { return m_list; }

private:
    DrawList m_list;
};

} // namespace platform
