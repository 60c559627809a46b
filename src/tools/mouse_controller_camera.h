#pragma once

#include "platform/core/behaviour.h"

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// A free camera for looking around a scene: while the right mouse button is held, the wheel
/// moves it along its forward axis and mouse movement pans it so the scene follows the hand.
class MouseControllerCamera : public platform::Behaviour {
public:
    float view_value = 0.0F; // zoom speed for the wheel
    float move_speed = 0.0F; // pan speed for mouse movement

    [[nodiscard]] float View_value() const { return view_value; }
    void View_value(float value) { view_value = value; }
    [[nodiscard]] float Move_speed() const { return move_speed; }
    void Move_speed(float value) { move_speed = value; }

    void update() override;

    void addAllLisenter() {}
    void removeAllLisenter() {}
};

/// Scene-file fields: view_value, move_speed.
void registerMouseControllerCamera(platform::ComponentRegistry& registry);

} // namespace inkpass
