/*
 * Forwards a component's transform and name to its owning game object, which must be set.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"

namespace platform {

Component::~Component() = default;

Transform& Component::transform() const {
    return m_gameObject->transform();
}

const std::string& Component::name() const {
    return m_gameObject->name();
}

} // namespace platform
