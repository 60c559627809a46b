#pragma once

#include "platform/core/behaviour.h"
#include "platform/render/render_callbacks.h"

#include <memory>

namespace platform {
class ComponentRegistry;
struct Material;
} // namespace platform

namespace inkpass {

/// A green 10 x 10 grid over its camera's view, switched on by the right mouse button and off
/// by Escape (one switch for every grid).
class GridLine : public platform::Behaviour, public platform::IPostRenderHandler {
public:
    std::shared_ptr<platform::Material> lineMaterial;
    static inline bool isShowGridLine = false;

    void awake() override;
    void update() override;
    void onPostRender(platform::Camera& camera) override;
};

/// Scene-file fields: lineMaterial (material path; default an alpha-blended one made in code),
/// isShowGridLine (sets the shared switch when the scene loads).
void registerGridLine(platform::ComponentRegistry& registry);

} // namespace inkpass
