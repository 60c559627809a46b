/*
 * Builds a stroke from a chain of short UI segments and removes it on release. A press opens the
 * first segment; once a drag has gone far enough, that segment is stretched to the pointer and the
 * next one opens there. All segments are kept in arrLine so that onPointerUp can destroy them.
 */
#include "tools/draw_line_use_image1.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/registry/component_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "tools/ui_segment.h"

namespace inkpass {

using platform::PointerEventData;
using platform::Vector3;

void DrawLineUseImage1::start() {
    arrLine.clear();
    startPos = Vector3{0, 0, 0};
}

void DrawLineUseImage1::onPointerDown(PointerEventData& eventData) {
    isPointDown = true;
    startPos = Vector3{eventData.position.x, eventData.position.y, 0};
    drawImage(startPos);
}

void DrawLineUseImage1::onDrag(PointerEventData& eventData) {
    if (!isPointDown) {
        return;
    }
    endPos = Vector3{eventData.position.x, eventData.position.y, 0};
    // The test is strict: from (100, 100), a pointer at (106, 108) is exactly 10 away and adds
    // nothing, while (108, 108) does.
    if (Vector3::distance(startPos, endPos) > kDistance) {
        // The order matters: drawImage replaces lineObjRT, and drawImageDrag still needs the old
        // segment and the old startPos.
        drawImageDrag(endPos);
        drawImage(endPos);
        startPos = endPos;
    }
}

void DrawLineUseImage1::onPointerUp(PointerEventData& /*eventData*/) {
    for (auto it = arrLine.rbegin(); it != arrLine.rend(); ++it) {
        // A segment that no longer exists is passed over.
        if (platform::GameObject* segment = it->get()) {
            platform::destroy(segment);
        }
    }
    arrLine.clear();
}

// Makes the new segment the one that drawImageDrag will stretch.
void DrawLineUseImage1::drawImage(Vector3 point) {
    platform::GameObject& segment = makeSegment(transform(), lineColor, point);
    lineObj = &segment;
    lineObjRT = static_cast<platform::RectTransform*>(&segment.transform());
    lineObjImg = segment.getComponent<platform::Image>();
    arrLine.emplace_back(&segment);
}

void DrawLineUseImage1::drawImageDrag(Vector3 point) {
    if (platform::RectTransform* rt = lineObjRT.get()) {
        stretchSegment(*rt, startPos, point, lineWidth);
    }
}

void registerDrawLineUseImage1(platform::ComponentRegistry& registry) {
    registry.add<DrawLineUseImage1>("DrawLineUseImage1")
        .field("lineWidth", &DrawLineUseImage1::lineWidth)
        .field("lineColor", &DrawLineUseImage1::lineColor);
}

} // namespace inkpass
