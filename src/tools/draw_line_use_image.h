#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"

namespace platform {
class ComponentRegistry;
class RectTransform;
struct PointerEventData;
} // namespace platform

namespace inkpass {

/// One rubber-band segment per press: it starts where the pointer goes down and follows the
/// drag. Segments of earlier presses stay. Takes its object's pointer events through an event
/// trigger it adds when first enabled.
class DrawLineUseImage : public platform::Behaviour {
public:
    float lineWidth = 3.0F;
    platform::Color lineColor = platform::Color::red();
    bool isPress = true;
    platform::Vector2 touchPos; // where the newest segment starts, screen pixels

    void start() override;

    void onDown(platform::PointerEventData& eventData);
    void onUp(platform::PointerEventData& eventData);
    void onDrag(platform::PointerEventData& eventData);

    [[nodiscard]] platform::RectTransform* newestSegment() const;

private:
    platform::Ref<platform::RectTransform> m_segment;
};

/// Scene-file fields: lineWidth, lineColor.
void registerDrawLineUseImage(platform::ComponentRegistry& registry);

} // namespace inkpass
