/*
 * Draws a line grid in normalised viewport coordinates after a camera has rendered. Input read in
 * update flips a static flag, and onPostRender tests that flag before it draws, so one key press
 * acts on all instances.
 */
#include "tools/grid_line.h"

#include "platform/input/input.h"
#include "platform/registry/component_registry.h"
#include "platform/render/immediate_lines.h"
#include "platform/resources/material.h"
#include "tools/line_pass.h"

namespace inkpass {

using platform::Input;

void GridLine::awake() {
    // Fills in a material only when the scene gave none; onPostRender dereferences it without a
    // check.
    if (!lineMaterial) {
        lineMaterial = builtinMaterial("Particles/Alpha Blended");
    }
}

void GridLine::update() {
    if (Input::getMouseButtonDown(Input::kMouseRight)) {
        isShowGridLine = true;
    }
    if (Input::getKeyDown(platform::KeyCode::Escape)) {
        isShowGridLine = false;
    }
}

void GridLine::onPostRender(platform::Camera& /*camera*/) {
    if (!isShowGridLine) {
        return;
    }
    materialPass(*lineMaterial);
    LinePass lines(platform::Color::green());
    for (int i = 0; i < 10; ++i) {
        // Each turn adds one horizontal and one vertical line: i = 3 draws y = 0.3 and x = 0.3.
        // The values run from 0 to 0.9.
        const float at = static_cast<float>(i) / 10.0F;
        platform::GL::vertex3(0, at, 0);
        platform::GL::vertex3(1, at, 0);
        platform::GL::vertex3(at, 0, 0);
        platform::GL::vertex3(at, 1, 0);
    }
}

void registerGridLine(platform::ComponentRegistry& registry) {
    registry.add<GridLine>("GridLine")
        .field("lineMaterial", &GridLine::lineMaterial)
        .field("isShowGridLine", [](GridLine&, platform::FieldReader& reader) {
            // A value that cannot be read leaves the shared switch as it was.
            if (auto show = reader.readBool()) {
                GridLine::isShowGridLine = *show;
            }
        });
}

} // namespace inkpass
