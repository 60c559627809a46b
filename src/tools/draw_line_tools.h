#pragma once

#include "platform/core/behaviour.h"
#include "platform/input/immediate_gui.h"
#include "platform/math/vector3.h"

#include <memory>
#include <vector>

namespace platform {
class ComponentRegistry;
struct Material;
} // namespace platform

namespace inkpass {

/// Draws the mouse's drag as a polyline in the GUI passes, from press to release, with a line
/// material from the scene; it writes a plain log line on every pass.
class DrawLineTools : public platform::Behaviour, public platform::IGuiHandler {
public:
    std::shared_ptr<platform::Material> lineMaterial;
    bool beginDraw = false;
    platform::Vector3 curMousePos;
    float interval = 0.1F;                  // pixels the pointer must move before a point is added
    std::vector<platform::Vector3> posList; // normalised viewport points

    void onGUI() override;
    void DrawLines();
    void DrawLineOne(platform::Vector3 start, platform::Vector3 end);
    void clearLines();

private:
    /// The material pass; false (said once) without a material.
    bool pass();

    bool m_noMaterialReported = false;
};

/// Scene-file fields: lineMaterial (material path), interval.
void registerDrawLineTools(platform::ComponentRegistry& registry);

} // namespace inkpass
