#pragma once

#include "platform/math/vector3.h"
#include "platform/tween/alpha_target.h"
#include "platform/tween/tween.h"

#include <functional>

namespace platform {

class Transform;

// Tweens of a target's values, run by TweenManager::current(). Each holds a handle to its
// target, reads the start value when it starts playing (after any delay), eases with OutQuad
// unless told otherwise, and ends silently, without callbacks, once the target is destroyed.

/// World position to `endWorld`.
Tween doMove(Transform& target, Vector3 endWorld, float duration);
/// World x only; y and z stay free for anything else that moves the target.
Tween doMoveX(Transform& target, float endWorldX, float duration);
/// Local x only: a move inside the parent that keeps its shape when the parent is moved or
/// scaled (a resize) on the way.
Tween doLocalMoveX(Transform& target, float endLocalX, float duration);
/// World position to wherever `goal` stands at each step, so a goal laid out anew on the way
/// (a resize, a rotation) is still where the move ends. Ends silently if the goal goes.
Tween doMoveTo(Transform& target, Transform& goal, float duration);
/// Local rotation to the Euler angles `endDegrees`, along the shorter arc.
Tween doLocalRotate(Transform& target, Vector3 endDegrees, float duration);
/// World rotation to the Euler angles `endDegrees`, along the shorter arc.
Tween doRotate(Transform& target, Vector3 endDegrees, float duration);
/// Local scale to `endScale`.
Tween doScale(Transform& target, Vector3 endScale, float duration);
/// Local scale to (endScale, endScale, endScale).
Tween doScale(Transform& target, float endScale, float duration);
/// Opacity to `endAlpha`. The target must also be a platform::Object (a component such as the
/// UI image); otherwise this throws std::invalid_argument.
Tween doFade(IAlphaTarget& target, float endAlpha, float duration);
/// An integer from `from` to `to`, handed to `onUpdate` on every step (the eased value rounded
/// to nearest, ties to even; the last step hands exactly `to`). Bound to no target.
Tween doInt(int from, int to, float duration, std::function<void(int)> onUpdate);

/// An empty sequence (see Sequence).
Sequence createSequence();

} // namespace platform
