#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/render/render_callbacks.h"

#include <memory>
#include <vector>

namespace platform {
class ComponentRegistry;
struct Material;
class Texture2D;
} // namespace platform

namespace inkpass {

/// Paints with the mouse: while the left button is held it collects the pointer in the main
/// camera's viewport and draws the polyline after every camera; on release it paints the
/// stroke as squares into a screen-sized texture, shown as the main texture of the material of
/// the QuadRenderer on its object.
class Draw : public platform::Behaviour, public platform::IRenderObjectHandler {
public:
    int painterWide = 1; // half the side of each painted square, pixels
    platform::Color painterColor = platform::Color::black();
    std::vector<platform::Vector2> mousePoints; // viewport coordinates of the main camera
    std::shared_ptr<platform::Texture2D> texture;
    std::shared_ptr<platform::Material> targetMaterial;
    platform::Vector2 frontPoint; // the pair being drawn
    platform::Vector2 backPoint;
    static inline std::shared_ptr<platform::Material> lineMaterial;

    void start() override;
    void update() override;
    void onRenderObject(platform::Camera& camera) override;

    /// Makes the shared line material once: plain vertex colours, alpha-blended.
    static void CreateLineMaterial();
    /// Paints mousePoints into a new screen-sized texture and hands it to targetMaterial.
    void CreatTexture();

private:
    bool m_noCameraReported = false;
};

/// Scene-file fields: painterWide, painterColor.
void registerDraw(platform::ComponentRegistry& registry);

} // namespace inkpass
