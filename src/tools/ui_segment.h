#pragma once

#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace platform {
class GameObject;
class RectTransform;
class Transform;
} // namespace platform

namespace inkpass {

constexpr float kRadToDeg = 57.29578F;

/// A new zero-size solid segment "LineObj" under `parent` at world point `start`, pivot at the
/// middle of its left edge, ignoring pointer hits; set up inactive, then activated. It keeps
/// its world scale of 1 through the re-parenting, so its size counts in window pixels.
platform::GameObject& makeSegment(platform::Transform& parent, platform::Color color,
                                  platform::Vector3 start);

/// Stretches a segment made by makeSegment from `start` to `end` (window pixels), `thickness`
/// thick, turned about the screen axis.
void stretchSegment(platform::RectTransform& segment, platform::Vector3 start,
                    platform::Vector3 end, float thickness);

} // namespace inkpass
