#pragma once

#include "platform/core/behaviour.h"

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// Hides its own object when it first runs, before its first frame.
class HideSelf : public platform::Behaviour {
public:
    void start() override;
};

/// Lets scene files hold HideSelf (it has no fields).
void registerHideSelf(platform::ComponentRegistry& registry);

} // namespace inkpass
