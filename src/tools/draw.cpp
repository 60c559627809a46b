/*
 * Records a mouse stroke as viewport points, previews it with lines and turns it into a texture on
 * release. update() fills mousePoints while the button is down, onRenderObject() reads them for
 * the preview, and CreatTexture() consumes them before they are cleared. Each release makes a new
 * texture, so an earlier stroke is replaced rather than added to.
 */
#include "tools/draw.h"

#include "platform/core/application.h"
#include "platform/core/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/registry/component_registry.h"
#include "platform/render/camera.h"
#include "platform/render/immediate_lines.h"
#include "platform/render/quad_renderer.h"
#include "platform/render/texture.h"
#include "platform/resources/material.h"
#include "tools/line_pass.h"

#include <algorithm>

namespace inkpass {

using platform::Input;
using platform::Vector2;

void Draw::start() {
    mousePoints.clear();
    if (auto* renderer = getComponent<platform::QuadRenderer>()) {
        // Has to come before sharedMaterial(), so that targetMaterial is this renderer's copy.
        static_cast<void>(renderer->material()); // its own copy: painting changes no other
        targetMaterial = renderer->sharedMaterial();
    } else {
        platform::Debug::logWarning("Draw: no QuadRenderer on this object to paint on", this);
    }
}

void Draw::update() {
    if (Input::getMouseButton(Input::kMouseLeft)) {
        platform::Camera* camera = platform::Camera::main();
        if (camera == nullptr) {
            // The flag limits the warning to one per component, as this branch would otherwise log
            // on every frame the button is held.
            if (!m_noCameraReported) {
                platform::Debug::logWarning("Draw: no main camera to paint through", this);
                m_noCameraReported = true;
            }
            return;
        }
        const platform::Vector3 viewport = camera->screenToViewportPoint(Input::mousePosition());
        mousePoints.push_back({viewport.x, viewport.y});
    }
    if (Input::getMouseButtonUp(Input::kMouseLeft)) {
        // The texture is painted from the points, so clearing them has to come second.
        CreatTexture();
        mousePoints.clear();
    }
}

void Draw::CreateLineMaterial() {
    // The material is static: the first Draw to render makes it and the others reuse it.
    if (!lineMaterial) {
        lineMaterial = builtinMaterial("Hidden/Internal-Colored");
    }
}

void Draw::onRenderObject(platform::Camera& /*camera*/) {
    CreateLineMaterial();
    materialPass(*lineMaterial);
    LinePass lines(painterColor);
    // Writing i + 1 < size() avoids the unsigned wraparound of size() - 1 on an empty list. A
    // single point draws no line.
    for (std::size_t i = 0; i + 1 < mousePoints.size(); ++i) {
        frontPoint = mousePoints[i];
        backPoint = mousePoints[i + 1];
        platform::GL::vertex3(frontPoint.x, frontPoint.y, 0);
        platform::GL::vertex3(backPoint.x, backPoint.y, 0);
    }
}

void Draw::CreatTexture() {
    const int width = platform::Screen::width();
    const int height = platform::Screen::height();
    // Unpainted pixels stay clear, so only the stroke shows over what lies behind the quad.
    texture = std::make_shared<platform::Texture2D>(width, height);
    texture->setName("Draw");
    const platform::Color32 color = platform::Color32::fromColor(painterColor);
    // A square wider than the screen paints nothing more; the bound keeps the loops finite.
    const int wide = std::clamp(painterWide, 0, std::max(width, height));
    // Converts a viewport fraction to a pixel: 0.5 of 800 is 400. Clamping happens while the value
    // is still a float, because casting one outside the range of int is undefined; for 800 the
    // limits are -1602 and 1602.
    const auto pixel = [](float fraction, int size) {
        const float scaled = fraction * static_cast<float>(size);
        const auto bound = static_cast<float>(2 * size + 2);
        return static_cast<int>(std::clamp(scaled, -bound, bound)); // truncated toward zero
    };
    for (std::size_t i = 0; i + 1 < mousePoints.size(); ++i) {
        // Stamps 100 squares per segment, with t from 0 to 0.99; the shared end point is stamped
        // as t = 0 of the next segment.
        for (int j = 0; j < 100; ++j) {
            const float t = static_cast<float>(j) / 100.0F;
            const Vector2 p = Vector2::lerp(mousePoints[i], mousePoints[i + 1], t);
            const int cx = pixel(p.x, width);
            const int cy = pixel(p.y, height);
            // The upper bound is excluded, so the side is twice wide: with cx 10 and wide 1,
            // columns 9 and 10 are painted. A width of 0 paints nothing.
            for (int x = cx - wide; x < cx + wide; ++x) {
                for (int y = cy - wide; y < cy + wide; ++y) {
                    texture->setPixel(x, y, color); // outside the texture: ignored
                }
            }
        }
    }
    // Called once, after all pixels are set and before the material receives the texture.
    texture->apply();
    if (targetMaterial) {
        targetMaterial->texture = texture;
    }
}

// The points, texture and materials are runtime state and are not registered as fields.
void registerDraw(platform::ComponentRegistry& registry) {
    registry.add<Draw>("Draw")
        .field("painterWide", &Draw::painterWide)
        .field("painterColor", &Draw::painterColor);
}

} // namespace inkpass
