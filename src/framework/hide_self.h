#pragma once

#include "platform/core/behaviour.h"

namespace inkpass {

/// Hides its own object when it first runs, before its first frame.
class HideSelf : public platform::Behaviour {
public:
    void start() override;
};

} // namespace inkpass
