#pragma once

#include "platform/core/behaviour.h"
#include "platform/ui/event_handlers.h"

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// Asks HitEffects for an effect where its UI object is tapped, as a hit on something with
/// the object's tag ("enemy", "terrain", …), facing the viewer.
class TapHitEffect : public platform::Behaviour, public platform::IPointerClickHandler {
public:
    void onPointerClick(platform::PointerEventData& eventData) override;
};

/// No scene-file fields (the object's tag decides the effect).
void registerTapHitEffect(platform::ComponentRegistry& registry);

} // namespace inkpass
