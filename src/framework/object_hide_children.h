#pragma once

#include "platform/core/behaviour.h"

namespace inkpass {

/// Hides the direct children of its object when it is created; grandchildren keep their own
/// state.
class ObjectHideChildren : public platform::Behaviour {
public:
    void awake() override;
};

} // namespace inkpass
