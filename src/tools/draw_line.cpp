/*
 * Reads the pointer every frame and shows a UI rectangle stretched from a fixed start to that
 * pointer, or hides it when nothing is pressed. The input step stores isPress and touchPos, which
 * update then uses to choose between hiding and stretching. The stretching itself is shared with
 * SetLine, which applies it to a separate copy of a line.
 */
#include "tools/draw_line.h"

#include "platform/core/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/math/quaternion.h"
#include "platform/registry/component_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace inkpass {

using platform::Input;
using platform::Vector3;

void DrawLine::readTouches() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const platform::Touch touch = Input::getTouch(i);
        if (touch.phase == platform::TouchPhase::Began) {
            isPress = true;
            touchPos = Vector3{touch.position.x, touch.position.y, 0};
        } else {
            isPress = false;
        }
    }
}

void DrawLine::readMouse() {
    isPress = Input::getMouseButton(Input::kMouseLeft);
    // After release touchPos keeps the last pressed position.
    if (isPress) {
        touchPos = Input::mousePosition();
    }
}

void DrawLine::update() {
    if (kTouchPlatform) {
        readTouches();
    } else {
        readMouse();
    }
    platform::RectTransform* line = fingerLine.get();
    // Input is read before this test, so isPress and touchPos stay current even while a reference
    // is missing. The flag holds the warning to one, as update runs every frame.
    if (line == nullptr || !start || !canvas) {
        if (!m_unsetReported) {
            platform::Debug::logWarning("DrawLine: canvas, fingerLine and start must be set", this);
            m_unsetReported = true;
        }
        return;
    }
    if (!isPress) {
        line->gameObject().setActive(false);
        return;
    }
    line->gameObject().setActive(true);
    UpdateFingerLine(start->position());
}

// Vector3::angle has no sign, so the z of the cross product supplies it. For a direction of (0,
// -5) the angle is 90 and z is -5, giving -90. Straight left has z = 0 and therefore gives -180.
float DrawLine::GetAngle(Vector3 from, Vector3 to) {
    const Vector3 direction = to - from;
    const float angle = Vector3::angle(Vector3::right(), direction);
    return Vector3::cross(Vector3::right(), direction).z > 0 ? angle : -angle;
}

float DrawLine::GetDistance(Vector3 from, Vector3 to) const {
    const platform::Canvas* c = canvas.get();
    const float scale = c != nullptr ? c->transform().localScale().x : 1.0F;
    return Vector3::distance(from, to) / (scale != 0 ? scale : 1.0F);
}

// The pivot is set first because position and rotation act on it; `from` then stays fixed while
// the width grows towards `to`. The height is kept.
void DrawLine::stretch(platform::RectTransform& line, Vector3 from, Vector3 to) const {
    line.setPivot({0, 0.5F});
    line.setPosition(from);
    line.setRotation(platform::Quaternion::euler(0, 0, GetAngle(from, to)));
    line.setSizeWithCurrentAnchors({GetDistance(from, to), line.rect().height});
}

// Needs fingerLine to be set, which update has checked before calling.
void DrawLine::UpdateFingerLine(Vector3 startPos) {
    // Canvases here always lay over the screen, so the ends are the points themselves.
    stretch(*fingerLine, startPos, touchPos);
}

platform::RectTransform& DrawLine::SetLine(platform::RectTransform& source, Vector3 from,
                                           Vector3 to) {
    platform::GameObject& copy =
        platform::GameObject::createWith<platform::RectTransform>(source.gameObject().name());
    auto& rt = static_cast<platform::RectTransform&>(copy.transform());
    // The parent comes before the anchors, which are relative to it. The size must be copied
    // before stretch, which keeps the height it finds.
    rt.setParent(source.parent(), false);
    rt.setAnchorMin(source.anchorMin());
    rt.setAnchorMax(source.anchorMax());
    rt.setSizeDelta(source.sizeDelta());
    rt.setLocalScale(source.localScale());
    // Only these image properties are carried over; a source without an image yields a bare
    // rectangle.
    if (const auto* image = source.gameObject().getComponent<platform::Image>()) {
        auto& copied = copy.addComponent<platform::Image>();
        copied.setSprite(image->sprite());
        copied.setColor(image->color());
        copied.setRaycastTarget(image->raycastTarget());
    }
    stretch(rt, from, to);
    return rt;
}

void registerDrawLine(platform::ComponentRegistry& registry) {
    registry.add<DrawLine>("DrawLine")
        .field("canvas", &DrawLine::canvas)
        .field("fingerLine", &DrawLine::fingerLine)
        .field("start", &DrawLine::start);
}

} // namespace inkpass
