/*
 * Collects what graphics emit into a draw list and hands it to the renderer. Later entries belong
 * above earlier ones, so the order of the append calls decides what covers what. Whole scenes and
 * single canvases share the member list, which each build clears first.
 */
#include "platform/ui/ui_renderer.h"

#include "platform/core/engine.h"
#include "platform/render/immediate_lines.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace platform {

void UiRenderer::appendCanvas(Canvas& canvas, DrawList& list) {
    // Appends without clearing, so several canvases can share a list.
    for (Graphic* graphic : canvas.graphicsInDrawOrder()) {
        Engine::guarded(graphic, [&] { graphic->populate(list); });
    }
}

void UiRenderer::buildSceneList(const Scene& scene, DrawList& list) {
    list.clear();
    for (Canvas* canvas : Canvas::activeCanvases(scene)) {
        appendCanvas(*canvas, list);
    }
}

void UiRenderer::buildScene(const Scene& scene, int width, int height) {
    m_list.clear();
    m_cameras.appendCameras(scene, m_list);
    for (Canvas* canvas : Canvas::activeCanvases(scene)) {
        appendCanvas(*canvas, m_list);
    }
    GL::flushInto(m_list, width, height); // over everything else
    if (m_overlay) {
        m_overlay(m_list, width, height);
        // The first flush took the lines issued so far; this one picks up those the overlay has
        // just issued.
        GL::flushInto(m_list, width, height);
    }
}

void UiRenderer::drawScene(Renderer& renderer, const Scene& scene) {
    buildScene(scene, renderer.width(), renderer.height());
    renderer.draw(m_list);
}

void UiRenderer::drawCanvas(Renderer& renderer, Canvas& canvas) {
    m_list.clear();
    appendCanvas(canvas, m_list);
    renderer.draw(m_list);
}

} // namespace platform
