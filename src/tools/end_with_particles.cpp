/*
 * Polls the object's whole subtree every frame and destroys the object when its particle effects
 * have finished, or after a fixed age when it has none.
 */
#include "tools/end_with_particles.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/particle_effect.h"

namespace inkpass {
namespace {

/// Counts the particle effects in `object` and below it, and how many of them still play.
void survey(const platform::GameObject& object, int& effects, int& playing) {
    for (platform::ParticleEffect* effect : object.getComponents<platform::ParticleEffect>()) {
        ++effects;
        playing += effect->isPlaying() ? 1 : 0;
    }
    const platform::Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) {
        survey(transform.getChild(i).gameObject(), effects, playing);
    }
}

} // namespace

void EndWithParticles::update() {
    m_age += platform::Time::deltaTime();
    int effects = 0;
    int playing = 0;
    survey(gameObject(), effects, playing);
    // Age counts only when no effect is found. With three effects and one still playing the object
    // stays; with none playing it goes, even on the first update, so effects must be playing by
    // then.
    if (effects > 0 ? playing == 0 : m_age >= kWithoutParticlesSeconds) {
        platform::destroy(&gameObject());
    }
}

} // namespace inkpass
