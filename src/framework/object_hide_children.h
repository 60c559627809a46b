#pragma once

#include "platform/core/behaviour.h"

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// Hides the direct children of its object when it is created; grandchildren keep their own
/// state.
class ObjectHideChildren : public platform::Behaviour {
public:
    void awake() override;
};

/// Lets scene files hold ObjectHideChildren (it has no fields).
void registerObjectHideChildren(platform::ComponentRegistry& registry);

} // namespace inkpass
