/*
 * Wraps the immediate-mode line calls shared by the drawing tools. Callers activate a material
 * first, then open a LinePass and send vertices in pairs while it is in scope.
 */
#include "tools/line_pass.h"

#include "platform/render/immediate_lines.h"
#include "platform/resources/material.h"

namespace inkpass {

void materialPass(const platform::Material& material) {
    platform::GL::setPass(material.color);
}

std::shared_ptr<platform::Material> builtinMaterial(std::string name) {
    auto material = std::make_shared<platform::Material>();
    material->name = std::move(name);
    return material;
}

LinePass::LinePass(platform::Color color) {
    platform::GL::pushMatrix();
    platform::GL::loadOrtho();
    platform::GL::begin();
    platform::GL::color(color);
}

LinePass::~LinePass() {
    // Undoes the constructor in reverse: the list must be closed before the matrix it was drawn
    // with is replaced.
    platform::GL::end();
    platform::GL::popMatrix();
}

} // namespace inkpass
