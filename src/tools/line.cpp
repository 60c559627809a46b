/*
 * Records the press and release points of a left-button drag in pixels and draws the line between
 * them in the post-render step. Nothing is drawn until the first release sets isReady.
 */
#include "tools/line.h"

#include "platform/core/application.h"
#include "platform/core/debug_log.h"
#include "platform/input/input.h"
#include "platform/registry/component_registry.h"
#include "platform/render/immediate_lines.h"
#include "platform/resources/material.h"
#include "tools/line_pass.h"

namespace inkpass {

using platform::Input;

void Line::start() {
    if (mat) {
        // Writes into the material itself, so whatever else shares it takes on this colour too.
        mat->color = color;
    }
}

void Line::update() {
    if (Input::getMouseButtonDown(Input::kMouseLeft)) {
        pos1 = Input::mousePosition();
    }
    if (Input::getMouseButtonUp(Input::kMouseLeft)) {
        pos2 = Input::mousePosition();
        isReady = true;
    }
}

void Line::onPostRender(platform::Camera& /*camera*/) {
    if (!isReady) {
        return;
    }
    if (!mat) {
        // This runs after each render of the camera, so the flag limits the error to one log
        // entry.
        if (!m_noMaterialReported) {
            platform::Debug::logError("Line: mat is not set; nothing is drawn", this);
            m_noMaterialReported = true;
        }
        return;
    }
    materialPass(*mat);
    const auto w = static_cast<float>(platform::Screen::width());
    const auto h = static_cast<float>(platform::Screen::height());
    LinePass lines(color);
    // Dividing by the screen size turns pixels into the 0..1 range the line pass expects: x = 960
    // on a 1920-pixel-wide screen becomes 0.5.
    platform::GL::vertex3(pos1.x / w, pos1.y / h, pos1.z);
    platform::GL::vertex3(pos2.x / w, pos2.y / h, pos2.z);
}

void registerLine(platform::ComponentRegistry& registry) {
    registry.add<Line>("Line").field("mat", &Line::mat).field("color", &Line::color);
}

} // namespace inkpass
