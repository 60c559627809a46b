#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/vector3.h"

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// Drives its object round a level circle, facing the way it goes: something for a chase
/// camera to follow.
class CircleMover : public platform::Behaviour {
public:
    platform::Vector3 center;
    float radius = 10.0F;
    float degreesPerSecond = 30.0F; // positive goes counterclockwise seen from above
    float angle = 0.0F;             // where on the circle it is, degrees from +x

    void start() override { place(); }
    void update() override;

private:
    void place();
};

/// Scene-file fields: center, radius, degreesPerSecond, angle.
void registerCircleMover(platform::ComponentRegistry& registry);

} // namespace inkpass
