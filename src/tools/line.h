#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/render_callbacks.h"

#include <memory>

namespace platform {
class ComponentRegistry;
struct Material;
} // namespace platform

namespace inkpass {

/// Draws one straight line from where the left button went down to where it came up, after
/// its camera renders.
class Line : public platform::Behaviour, public platform::IPostRenderHandler {
public:
    std::shared_ptr<platform::Material> mat;
    platform::Color color = platform::Color::red();
    platform::Vector3 pos1; // screen pixels
    platform::Vector3 pos2;
    bool isReady = false;

    void start() override;
    void update() override;
    void onPostRender(platform::Camera& camera) override;

private:
    bool m_noMaterialReported = false;
};

/// Scene-file fields: mat (material path), color.
void registerLine(platform::ComponentRegistry& registry);

} // namespace inkpass
