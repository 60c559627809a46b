#pragma once

#include "platform/core/behaviour.h"
#include "platform/input/immediate_gui.h"
#include "platform/math/vector3.h"
#include "platform/render/render_callbacks.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class ComponentRegistry;
struct Material;
} // namespace platform

namespace inkpass {

/// One drawn line of `example`, both ends normalised to the screen.
struct joint {
    platform::Vector3 org;
    platform::Vector3 end;
    friend bool operator==(const joint&, const joint&) = default;
};

/// Draws the mouse's drags as half-transparent lines after its camera renders, until the GUI
/// button "End Lines" clears them.
class example : public platform::Behaviour,
                public platform::IGuiHandler,
                public platform::IPostRenderHandler {
public:
    std::optional<platform::GuiEvent> e; // the last GUI event seen
    platform::Vector3 orgPos;
    platform::Vector3 endPos;
    bool canDrawLines = false;
    std::vector<joint> posAL;
    std::vector<platform::Vector3> temppos;
    std::shared_ptr<platform::Material> lineMaterial;

    void start() override;
    void onGUI() override;
    void update() override;
    void onPostRender(platform::Camera& camera) override;

    void GLDrawLine(platform::Vector3 beg, platform::Vector3 end);
    void ClearLines();

private:
    bool m_noMaterialReported = false;
};

/// Scene-file fields: lineMaterial (material path).
void registerExample(platform::ComponentRegistry& registry);

} // namespace inkpass
