#pragma once

#include "platform/core/behaviour.h"

namespace inkpass {

/// Destroys its object once every particle effect in it and below it has played out, so
/// one-shot effects (a hit's spark) do not pile up in the scene. An object with no particle
/// effect goes after `kWithoutParticlesSeconds`; a looping effect keeps it alive.
class EndWithParticles : public platform::Behaviour {
public:
    static constexpr float kWithoutParticlesSeconds = 2.0F;

    void update() override;

private:
    float m_age = 0;
};

} // namespace inkpass
