#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace platform {
class Canvas;
class ComponentRegistry;
class GameObject;
class RectTransform;
} // namespace platform

namespace inkpass {

/// A finger line: while pressed, the UI rectangle `fingerLine` stretches from the UI
/// rectangle `start` to the pointer; otherwise it is hidden.
class DrawLine : public platform::Behaviour {
public:
    platform::Ref<platform::Canvas> canvas;
    platform::Ref<platform::RectTransform> fingerLine;
    platform::Ref<platform::RectTransform> start;
    platform::Vector3 touchPos;
    bool isPress = false;

    void update() override;
    /// Places fingerLine from `startPos` (world) to touchPos.
    void UpdateFingerLine(platform::Vector3 startPos);
    /// The angle from the right axis to (to - from) in degrees, positive counterclockwise
    /// (-180 .. 180; straight down is -90).
    [[nodiscard]] static float GetAngle(platform::Vector3 from, platform::Vector3 to);
    /// The distance from `from` to `to` in the canvas's units.
    [[nodiscard]] float GetDistance(platform::Vector3 from, platform::Vector3 to) const;
    /// A copy of `source` (its rect and image) under the same parent, stretched from `from` to
    /// `to` like the finger line.
    platform::RectTransform& SetLine(platform::RectTransform& source, platform::Vector3 from,
                                     platform::Vector3 to);

    /// True where touches, not the mouse, decide the press (phones).
    static constexpr bool kTouchPlatform =
#if defined(__ANDROID__) || defined(INKPASS_IOS)
        true;
#else
        false;
#endif

private:
    void readTouches();
    void readMouse();
    /// Pivot at the left middle, at world `from`, turned and as wide as from..to.
    void stretch(platform::RectTransform& line, platform::Vector3 from, platform::Vector3 to) const;

    bool m_unsetReported = false;
};

/// Scene-file fields: canvas, fingerLine, start (references).
void registerDrawLine(platform::ComponentRegistry& registry);

} // namespace inkpass
