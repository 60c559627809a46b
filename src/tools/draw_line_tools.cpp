/*
 * Collects the points of a mouse drag from GUI events and draws them as connected white segments.
 * Each GUI call handles the current event first and draws afterwards, so a new point or a clear
 * shows in the same call. The beginDraw flag, set on press and dropped on release, gates the
 * drawing.
 */
#include "tools/draw_line_tools.h"

#include "platform/core/application.h"
#include "platform/core/debug_log.h"
#include "platform/input/input.h"
#include "platform/registry/component_registry.h"
#include "platform/render/immediate_lines.h"
#include "platform/resources/material.h"
#include "tools/line_pass.h"

namespace inkpass {

using platform::GuiEventType;
using platform::Vector3;

void DrawLineTools::onGUI() {
    platform::Debug::log("。。。 000 ");
    if (platform::GuiEvent* e = platform::GuiEvent::current()) {
        if (e->type == GuiEventType::MouseDown) {
            beginDraw = true;
        } else if (e->type == GuiEventType::MouseDrag) {
            const Vector3 pointer = platform::Input::mousePosition();
            // The distance is taken in pixels from the last stored point, but points are stored as
            // screen fractions: (960, 540) on a 1920 by 1080 screen becomes (0.5, 0.5).
            if (Vector3::distance(pointer, curMousePos) > interval) {
                curMousePos = pointer;
                posList.push_back({pointer.x / static_cast<float>(platform::Screen::width()),
                                   pointer.y / static_cast<float>(platform::Screen::height()), 0});
            }
        } else if (e->type == GuiEventType::MouseUp) {
            clearLines();
        }
    }
    DrawLines();
}

// Callers must draw nothing when this returns false.
bool DrawLineTools::pass() {
    if (!lineMaterial) {
        if (!m_noMaterialReported) {
            platform::Debug::logError("DrawLineTools: lineMaterial is not set; nothing is drawn",
                                      this);
            m_noMaterialReported = true;
        }
        return false;
    }
    materialPass(*lineMaterial);
    return true;
}

void DrawLineTools::DrawLines() {
    if (!beginDraw) {
        platform::Debug::log("。。。 444 ");
        return;
    }
    if (!pass()) {
        return;
    }
    {
        LinePass lines(platform::Color::white());
        // Each segment takes its own pair of vertices, so three points send four; fewer than two
        // send none.
        for (std::size_t i = 0; i + 1 < posList.size(); ++i) {
            platform::GL::vertex(posList[i]);
            platform::GL::vertex(posList[i + 1]);
        }
    }
    platform::Debug::log("。。。 555 ");
}

// Applies no material itself, unlike DrawLines.
void DrawLineTools::DrawLineOne(Vector3 start, Vector3 end) {
    if (!beginDraw) {
        return;
    }
    LinePass lines(platform::Color::white());
    platform::GL::vertex(start);
    platform::GL::vertex(end);
}

void DrawLineTools::clearLines() {
    beginDraw = false;
    posList.clear();
    // Without this reset, a new stroke starting where the last one ended would not pass the
    // distance test at its first point.
    curMousePos = Vector3{0, 0, 0};
}

void registerDrawLineTools(platform::ComponentRegistry& registry) {
    registry.add<DrawLineTools>("DrawLineTools")
        .field("lineMaterial", &DrawLineTools::lineMaterial)
        .field("interval", &DrawLineTools::interval);
}

} // namespace inkpass
