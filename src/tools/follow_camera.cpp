/*
 * Trails a tagged object in fixed steps. The start step finds the target and stores a world-space
 * offset from it; each later step adds that offset to the target's current position, eases the
 * camera towards the sum and turns it to the look-at point. Without a live target the camera keeps
 * its place.
 */
#include "tools/follow_camera.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/math/mathf.h"
#include "platform/registry/component_registry.h"

namespace inkpass {

using platform::Vector3;

Vector3 FollowCamera::offsetFromTarget() const {
    return target->transform().transformDirection({0, startPosY, startPosz});
}

void FollowCamera::start() {
    target = platform::GameObject::findWithTag(kTargetTag);
    if (!target) {
        platform::Debug::logWarning(std::string("FollowCamera: no active object tagged ") +
                                        kTargetTag + " to follow",
                                    this);
        // Shares the flag with fixedUpdate, so a target missing from the start is warned about
        // once and not again at the first step.
        m_missingReported = true;
        return;
    }
    fixenDistance = offsetFromTarget();
    tempPos = target->transform().position() + fixenDistance;
}

void FollowCamera::fixedUpdate() {
    platform::GameObject* followed = target.get();
    if (followed == nullptr) {
        if (!m_missingReported) {
            platform::Debug::logWarning("FollowCamera: the target is gone; the camera stays", this);
            m_missingReported = true;
        }
        return;
    }
    // With isDebug off the offset keeps the world direction it had in start, so the camera does
    // not swing round when the target turns.
    if (isDebug) {
        fixenDistance = offsetFromTarget();
    }
    const Vector3 targetPosition = followed->transform().position();
    tempPos = targetPosition + fixenDistance;
    // The clamp keeps a long step or a large moveTime from overshooting: a 0.02 s step with
    // moveTime 3 covers 0.06 of the gap, and a product above 1 lands exactly on tempPos.
    const float k =
        platform::Mathf::clamp(platform::Engine::current().fixedDeltaTime() * moveTime, 0.0F, 1.0F);
    platform::Transform& self = transform();
    self.setPosition(self.position() + (tempPos - self.position()) * k);
    // Aims after the move, because the direction depends on where the camera now stands.
    self.lookAt(targetPosition + Vector3{targetAddX, targetAddY, targetAddZ});
}

void registerFollowCamera(platform::ComponentRegistry& registry) {
    using T = FollowCamera;
    registry.add<T>("FollowCamera")
        .field("isDebug", &T::isDebug)
        .field("startPosY", &T::startPosY)
        .field("startPosz", &T::startPosz)
        .field("targetAddX", &T::targetAddX)
        .field("targetAddY", &T::targetAddY)
        .field("targetAddZ", &T::targetAddZ)
        .field("moveTime", &T::moveTime)
        .field("view_value", &T::view_value)
        .field("move_speed", &T::move_speed);
}

} // namespace inkpass
