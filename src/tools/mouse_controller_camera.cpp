/*
 * Moves its object by mouse input along the object's own axes while the right button is held, and
 * leaves it alone otherwise.
 */
#include "tools/mouse_controller_camera.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/registry/component_registry.h"

namespace inkpass {

using platform::Input;
using platform::Vector3;

void MouseControllerCamera::update() {
    if (!Input::getMouseButton(Input::kMouseRight)) {
        return;
    }
    platform::Transform& self = transform();
    const float wheel = Input::getAxis("Mouse ScrollWheel");
    if (wheel != 0) {
        // Only the zoom is scaled by frame time; the pan below uses the mouse axes as they come.
        self.translate(Vector3::forward() * (wheel * platform::Time::deltaTime() * view_value));
    }
    // Panning goes against the mouse: with move_speed 2, a "Mouse X" of 0.5 shifts the camera 1
    // unit left, and an upward movement shifts it down.
    self.translate(Vector3::left() * (Input::getAxis("Mouse X") * move_speed));
    self.translate(Vector3::up() * (Input::getAxis("Mouse Y") * -move_speed));
}

void registerMouseControllerCamera(platform::ComponentRegistry& registry) {
    using T = MouseControllerCamera;
    registry.add<T>("MouseControllerCamera")
        .field("view_value", &T::view_value)
        .field("move_speed", &T::move_speed);
}

} // namespace inkpass
