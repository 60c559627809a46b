#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/event_handlers.h"

namespace platform {
class ComponentRegistry;
class GameObject;
} // namespace platform

namespace inkpass {

/// A tap on its UI object switches another object on or off.
class ActiveToggle : public platform::Behaviour, public platform::IPointerClickHandler {
public:
    platform::Ref<platform::GameObject> target;

    void onPointerClick(platform::PointerEventData& eventData) override;
};

/// Scene-file fields: target (reference to an object).
void registerActiveToggle(platform::ComponentRegistry& registry);

} // namespace inkpass
