/*
 * Turns a tap into a request to the shared HitEffects instance, passing the tapped object's tag
 * and the pointer's position with a normal towards the viewer.
 */
#include "tools/tap_hit_effect.h"

#include "platform/core/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/registry/component_registry.h"
#include "platform/ui/pointer_event_data.h"
#include "tools/hit_effects.h"

namespace inkpass {

void TapHitEffect::onPointerClick(platform::PointerEventData& eventData) {
    // Fetched at each tap and not stored; without an instance the tap only leaves a warning.
    HitEffects* effects = HitEffects::Instance();
    if (effects == nullptr) {
        platform::Debug::logWarning("TapHitEffect: no HitEffects in the scene", this);
        return;
    }
    // UI world space is window pixels; the viewer looks along +z.
    effects->PlayEffect(HitType::Bullet, gameObject().tag(),
                        {eventData.position.x, eventData.position.y, 0}, {0, 0, -1});
}

void registerTapHitEffect(platform::ComponentRegistry& registry) {
    registry.add<TapHitEffect>("TapHitEffect");
}

} // namespace inkpass
