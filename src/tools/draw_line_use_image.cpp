/*
 * Creates one UI segment per press and stretches it while the pointer drags. The start method
 * hooks the handlers to an event trigger; onDown then records the starting point and makes the
 * segment, and onDrag reshapes that same segment.
 */
#include "tools/draw_line_use_image.h"

#include "platform/core/game_object.h"
#include "platform/registry/component_registry.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "tools/ui_segment.h"

namespace inkpass {

using platform::EventTriggerType;
using platform::PointerEventData;
using platform::Vector3;

void DrawLineUseImage::start() {
    // An existing trigger is reused, and the entries below are added to it.
    auto* trigger = getComponent<platform::EventTrigger>();
    if (trigger == nullptr) {
        trigger = &gameObject().addComponent<platform::EventTrigger>();
    }
    const platform::Ref<DrawLineUseImage> self(this);
    // Wraps a member function as a callback that resolves the component anew on each event, so an
    // event arriving after it is gone is ignored.
    const auto relay = [self](void (DrawLineUseImage::*handler)(PointerEventData&)) {
        return [self, handler](PointerEventData& eventData) {
            if (DrawLineUseImage* live = self.get()) {
                (live->*handler)(eventData);
            }
        };
    };
    trigger->add(EventTriggerType::PointerDown, relay(&DrawLineUseImage::onDown));
    trigger->add(EventTriggerType::PointerUp, relay(&DrawLineUseImage::onUp));
    trigger->add(EventTriggerType::Drag, relay(&DrawLineUseImage::onDrag));
}

void DrawLineUseImage::onDown(PointerEventData& eventData) {
    touchPos = eventData.position;
    platform::GameObject& segment =
        makeSegment(transform(), lineColor, Vector3{touchPos.x, touchPos.y, 0});
    // Replacing the reference ends the tracking of the previous segment, which is why later drags
    // leave it as it was.
    m_segment = static_cast<platform::RectTransform*>(&segment.transform());
}

// Null until the first press.
platform::RectTransform* DrawLineUseImage::newestSegment() const {
    return m_segment.get();
}

void DrawLineUseImage::onUp(PointerEventData& /*eventData*/) {}

void DrawLineUseImage::onDrag(PointerEventData& eventData) {
    // Stretches from the press point every time, so each drag event replaces the previous shape
    // instead of adding to it.
    if (platform::RectTransform* segment = m_segment.get()) {
        stretchSegment(*segment, {touchPos.x, touchPos.y, 0},
                       {eventData.position.x, eventData.position.y, 0}, lineWidth);
    }
}

void registerDrawLineUseImage(platform::ComponentRegistry& registry) {
    registry.add<DrawLineUseImage>("DrawLineUseImage")
        .field("lineWidth", &DrawLineUseImage::lineWidth)
        .field("lineColor", &DrawLineUseImage::lineColor);
}

} // namespace inkpass
