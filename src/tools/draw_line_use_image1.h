#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/ui/event_handlers.h"

#include <vector>

namespace platform {
class ComponentRegistry;
class GameObject;
class Image;
class RectTransform;
} // namespace platform

namespace inkpass {

/// The simplest form of the game's stroke: a chain of solid segments in window pixels, a new
/// point every 10 pixels of drag, removed when the pointer lifts.
class DrawLineUseImage1 : public platform::Behaviour,
                          public platform::IPointerDownHandler,
                          public platform::IDragHandler,
                          public platform::IPointerUpHandler {
public:
    static constexpr float kDistance = 10.0F;

    float lineWidth = 3.0F;
    platform::Color lineColor = platform::Color::red();
    platform::Ref<platform::GameObject> lineObj;
    platform::Ref<platform::RectTransform> lineObjRT;
    platform::Ref<platform::Image> lineObjImg;
    std::vector<platform::Ref<platform::GameObject>> arrLine;
    platform::Vector3 startPos;
    platform::Vector3 endPos;
    bool isPointDown = false;

    void start() override;
    void onPointerDown(platform::PointerEventData& eventData) override;
    void onDrag(platform::PointerEventData& eventData) override;
    void onPointerUp(platform::PointerEventData& eventData) override;

    void drawImage(platform::Vector3 point);
    void drawImageDrag(platform::Vector3 point);
};

/// Scene-file fields: lineWidth, lineColor.
void registerDrawLineUseImage1(platform::ComponentRegistry& registry);

} // namespace inkpass
