/*
 * Records line pieces from mouse drags and draws them all again after each render. onGUI keeps a
 * copy of the latest GUI event, and update combines its type with the polled pointer to move
 * orgPos and endPos. GLDrawLine both stores a piece and draws the whole list, and it does neither
 * while canDrawLines is off.
 */
#include "tools/example.h"

#include "platform/core/application.h"
#include "platform/core/debug_log.h"
#include "platform/input/input.h"
#include "platform/registry/component_registry.h"
#include "platform/render/immediate_lines.h"
#include "platform/resources/material.h"
#include "tools/line_pass.h"

#include <string>

namespace inkpass {

using platform::GuiEventType;
using platform::Input;
using platform::Vector3;

void example::start() {
    temppos.clear();
    posAL.clear();
}

void example::onGUI() {
    if (platform::ImmediateGui::button({150, 0, 100, 50}, "End Lines")) {
        canDrawLines = false;
        posAL.clear();
    }
    // Kept after the button had its say, as the shared current event would read.
    if (platform::GuiEvent* current = platform::GuiEvent::current()) {
        // A copy is kept because update reads it outside the GUI call; it may see the same event
        // in several frames.
        e = *current;
    }
}

void example::update() {
    // A press turns drawing on, and it stays on after release until the button or ClearLines turns
    // it off.
    if (Input::getMouseButton(Input::kMouseLeft)) {
        canDrawLines = true;
    } else if (!canDrawLines) {
        return;
    }
    if (!e) {
        return;
    }
    const Vector3 pointer = Input::mousePosition();
    switch (e->type) {
    case GuiEventType::MouseDown:
        orgPos = pointer;
        endPos = pointer;
        break;
    case GuiEventType::MouseDrag:
        endPos = pointer;
        temppos.push_back(pointer);
        // Must run before orgPos moves: a drag from (100, 100) to (110, 100) stores that piece,
        // and the next one starts at (110, 100).
        GLDrawLine(orgPos, endPos);
        orgPos = pointer;
        platform::Debug::log(std::to_string(temppos.size()));
        break;
    case GuiEventType::MouseUp:
        endPos = pointer;
        break;
    default:
        break;
    }
}

void example::onPostRender(platform::Camera& /*camera*/) {
    GLDrawLine(orgPos, endPos);
}

void example::GLDrawLine(Vector3 beg, Vector3 end) {
    if (!canDrawLines) {
        return;
    }
    const auto w = static_cast<float>(platform::Screen::width());
    const auto h = static_cast<float>(platform::Screen::height());
    // Stored as screen fractions, so x = 400 on a width of 800 becomes 0.5; z is kept as it is.
    const joint added{{beg.x / w, beg.y / h, beg.z}, {end.x / w, end.y / h, end.z}};
    // The same line again (every frame the pointer rests) would only pile up: the list would
    // grow for as long as drawing stays on, and every frame would draw all of it.
    if (posAL.empty() || posAL.back() != added) {
        posAL.push_back(added);
    }
    // The piece is already stored by now, so a material assigned later will draw it too.
    if (!lineMaterial) {
        if (!m_noMaterialReported) {
            platform::Debug::logError("example: lineMaterial is not set; nothing is drawn", this);
            m_noMaterialReported = true;
        }
        return;
    }
    materialPass(*lineMaterial);
    LinePass lines(platform::Color{1, 1, 1, 0.5F});
    for (const joint& j : posAL) {
        platform::GL::vertex(j.org);
        platform::GL::vertex(j.end);
    }
}

void example::ClearLines() {
    // With the flag off, the call from onPostRender returns before storing anything, so the list
    // stays empty until the next press.
    canDrawLines = false;
    posAL.clear();
}

void registerExample(platform::ComponentRegistry& registry) {
    registry.add<example>("example").field("lineMaterial", &example::lineMaterial);
}

} // namespace inkpass
