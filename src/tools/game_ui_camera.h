#pragma once

#include "platform/core/behaviour.h"

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// Widens the orthographic camera on its object, when first enabled, so that at least
/// devWidth world units are visible across the screen; it never narrows it.
class GameUICamera : public platform::Behaviour {
public:
    float devWidth = 6.4F;  // minimum visible width, world units
    float devHeight = 9.6F; // the design height; the fit does not use it

    void start() override;
};

/// Scene-file fields: devWidth, devHeight.
void registerGameUICamera(platform::ComponentRegistry& registry);

} // namespace inkpass
