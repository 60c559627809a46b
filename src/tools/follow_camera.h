#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace platform {
class ComponentRegistry;
class GameObject;
} // namespace platform

namespace inkpass {

/// A chase camera: at every fixed step it closes part of the way to a point above and behind
/// the object tagged "CarPlayer" (in that object's axes) and looks at a point above it.
class FollowCamera : public platform::Behaviour {
public:
    static constexpr const char* kTargetTag = "CarPlayer";

    bool isDebug = true;      // recompute the offset every step, so it turns with the target
    float startPosY = 3.35F;  // above the target, in its axes
    float startPosz = -7.33F; // along its forward axis; negative is behind
    platform::Ref<platform::GameObject> target;
    float targetAddX = 0.0F; // world offset of the look-at point from the target
    float targetAddY = 4.0F;
    float targetAddZ = 0.0F;
    platform::Vector3 fixenDistance; // the follow offset in world axes
    platform::Vector3 tempPos;       // where the camera is heading
    float moveTime = 3.0F;           // each step covers step length x moveTime of the way
    float view_value = 0.0F;         // not used by the chase
    float move_speed = 0.0F;

    [[nodiscard]] bool IsDebug() const { return isDebug; }
    void IsDebug(bool value) { isDebug = value; }
    [[nodiscard]] float StartPosY() const { return startPosY; }
    void StartPosY(float value) { startPosY = value; }
    [[nodiscard]] float StartPosz() const { return startPosz; }
    void StartPosz(float value) { startPosz = value; }
    [[nodiscard]] float TargetAddX() const { return targetAddX; }
    void TargetAddX(float value) { targetAddX = value; }
    [[nodiscard]] float TargetAddY() const { return targetAddY; }
    void TargetAddY(float value) { targetAddY = value; }
    [[nodiscard]] float TargetAddZ() const { return targetAddZ; }
    void TargetAddZ(float value) { targetAddZ = value; }
    [[nodiscard]] float MoveTime() const { return moveTime; }
    void MoveTime(float value) { moveTime = value; }
    [[nodiscard]] float View_value() const { return view_value; }
    void View_value(float value) { view_value = value; }
    [[nodiscard]] float Move_speed() const { return move_speed; }
    void Move_speed(float value) { move_speed = value; }

    void start() override;
    void fixedUpdate() override;

    void addAllLisenter() {}
    void removeAllLisenter() {}

private:
    /// (0, startPosY, startPosz) turned from the target's axes into world axes.
    [[nodiscard]] platform::Vector3 offsetFromTarget() const;

    bool m_missingReported = false;
};

/// Scene-file fields: isDebug, startPosY, startPosz, targetAddX, targetAddY, targetAddZ,
/// moveTime, view_value, move_speed.
void registerFollowCamera(platform::ComponentRegistry& registry);

} // namespace inkpass
