/*
 * Moves an object round a circle by advancing an angle each frame and deriving both position and
 * rotation from it, so no error builds up in the position itself. Starting places the object too,
 * before any update has advanced the angle.
 */
#include "tools/circle_mover.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/registry/component_registry.h"

#include <cmath>

namespace inkpass {

void CircleMover::update() {
    // Wraps to keep the float small: 359 plus 3 becomes 2. A negative speed gives angles down to
    // -360, which place() handles alike.
    angle = std::fmod(angle + degreesPerSecond * platform::Time::deltaTime(), 360.0F);
    place();
    platform::Time::wakeAfter(0.0F);
}

void CircleMover::place() {
    const float a = angle * platform::Mathf::kDeg2Rad;
    // Seen from above (+y) with +z away: counterclockwise runs from +x towards +z.
    const platform::Vector3 offset{std::cos(a) * radius, 0, std::sin(a) * radius};
    const float turn = degreesPerSecond >= 0 ? 1.0F : -1.0F;
    // The circle's unit tangent: at angle 0 it is +z, or -z when the speed is negative.
    const platform::Vector3 heading{-std::sin(a) * turn, 0, std::cos(a) * turn};
    transform().setPosition(center + offset);
    transform().setRotation(platform::Quaternion::lookRotation(heading));
}

void registerCircleMover(platform::ComponentRegistry& registry) {
    using T = CircleMover;
    registry.add<T>("CircleMover")
        .field("center", &T::center)
        .field("radius", &T::radius)
        .field("degreesPerSecond", &T::degreesPerSecond)
        .field("angle", &T::angle);
}

} // namespace inkpass
