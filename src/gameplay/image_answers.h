#pragma once

#include "platform/core/behaviour.h"

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// Marks the root of a level's answer group. It has no behaviour; the resources of the group
/// share its name stem.
class ImageAnswers : public platform::Behaviour {};

/// Lets scene files hold ImageAnswers (it has no fields).
void registerImageAnswers(platform::ComponentRegistry& registry);

} // namespace inkpass
