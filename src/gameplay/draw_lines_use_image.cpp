/*
 * Follows one pointer from press to lift over the level picture and draws its line. A press opens
 * the stroke, drags add points once they are far enough apart, and the lift closes it and asks
 * GameManager for the verdict unless it was a tap. Each point makes an undrawn segment in arrLine
 * and a point of inkLine, which is what shows. isPointDown and pointID mark the open stroke and
 * are copied to GameManager; closeStroke must reset them, or the next press would be ignored.
 */
#include "gameplay/draw_lines_use_image.h"
#include "platform/registry/component_registry.h"

#include "audio/sound_manager.h"
#include "data/data_manager.h"
#include "framework/extentions.h"
#include "framework/log.h"
#include "gameplay/game_manager.h"
#include "gameplay/game_scene_img.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/math/quaternion.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/ink_stroke.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"

#include <cmath>

namespace inkpass {
namespace {

const char* const kDrawSound = "Sounds/DrawLine";

void resetIdleTimer() {
    DataManager::Instance()->sleepWaitTime = 0.0F;
}

/// The release lies the drag threshold or more from the press (a jump without moves counts).
bool movedPastThreshold(const platform::PointerEventData& eventData) {
    // Without a current event system the default threshold applies. Squares are compared, so no
    // root is taken: with a threshold of 10, a move of (6, 8) gives 100 >= 100 and counts.
    const platform::EventSystem* events = platform::EventSystem::current();
    const float threshold =
        events != nullptr ? events->dragThreshold() : platform::EventSystem::kDefaultDragThreshold;
    return eventData.dragging ||
           (eventData.position - eventData.pressPosition).sqrMagnitude() >= threshold * threshold;
}

} // namespace

// A gm set in the scene file is kept; otherwise it is looked up by object name. A missing object
// throws, while an object without the component is only logged.
void DrawLinesUseImage::awake() {
    if (!gm) {
        platform::GameObject* go = platform::GameObject::find("GameManager");
        if (go == nullptr) {
            throw platform::NullReferenceError(name() +
                                               ": the scene has no object named GameManager");
        }
        gm = go->getComponent<GameManager>();
        if (!gm) {
            Log::W(name() + " 没有找到GameManager类");
        }
    }
    arrLine.clear();
    startPos = {0.0F, 0.0F, 0.0F};
    brushLooks.load();
}

// inkLine is empty until this has run, and beginInk, inkPoint and endInk check for that. The
// object starts hidden; inkPoint shows it.
void DrawLinesUseImage::start() {
    initNewWidthAndHeight();
    platform::GameObject& line =
        platform::GameObject::createWith<platform::RectTransform>("InkLine");
    line.setActive(false);
    line.transform().setParent(&transform(), false);
    inkLine = &line.addComponent<platform::InkStroke>();
}

// Fits dw to the window width and takes the height from the window's shape, so both factors come
// out equal. A 540 by 1200 window with dw 1080 has ratio 0.45 and height 2400, giving 1080/540 = 2
// and 2400/1200 = 2.
void DrawLinesUseImage::initNewWidthAndHeight() {
    const float width = static_cast<float>(platform::Screen::width());
    const float height = static_cast<float>(platform::Screen::height());
    sratio = width / height;
    currentWidth = dw;
    currentHeight = dw / sratio;
    fWidth = currentWidth / width;
    fHeigth = currentHeight / height;
}

platform::Vector3 DrawLinesUseImage::pointerCanvasPoint() {
    const platform::Vector3 pointer = platform::Input::mousePosition();
    // The window can be resized at any time: map through the canvas that lays this surface
    // out, as it stands now, rather than factors taken at start.
    if (auto* canvas = transform().root().gameObject().getComponent<platform::Canvas>()) {
        canvas->refreshLayout();
        const platform::Vector2 point = canvas->screenToCanvas({pointer.x, pointer.y});
        return {point.x, point.y, 0.0F};
    }
    // With no canvas at the root, the factors are recomputed from the present window size and the
    // origin is its centre. At 540 by 1200 and dw 1080, pixel (405, 900) becomes (270, 600).
    initNewWidthAndHeight();
    const float width = static_cast<float>(platform::Screen::width());
    const float height = static_cast<float>(platform::Screen::height());
    return {(pointer.x - width * 0.5F) * fWidth, (pointer.y - height * 0.5F) * fHeigth, 0.0F};
}

bool DrawLinesUseImage::CanStartStroke(platform::Vector2 screen) const {
    if (!gameSceneImage) {
        return true; // no picture to keep to: the whole surface draws
    }
    if (gameSceneImage->IsSwapping()) {
        return false;
    }
    const auto* picture =
        dynamic_cast<const platform::RectTransform*>(&gameSceneImage->transform());
    return picture == nullptr || picture->containsWorldPoint(screen);
}

void DrawLinesUseImage::onPointerDown(platform::PointerEventData& eventData) {
    resetIdleTimer();
    if (isPointDown || pointID != kPointNone) {
        return; // a stroke is already in progress
    }
    if (!CanStartStroke(eventData.pressPosition)) {
        forgetCounted(); // an area under the press may have counted it on its enter
        return;
    }
    gm->IsPointDown(true);
    gm->PointID(eventData.pointerId);
    isPointDown = true;
    pointID = eventData.pointerId;
    m_moved = false;
    startPos = pointerCanvasPoint();
    // beginInk must precede drawImage, which already adds the stroke's first ink point.
    beginInk();
    drawImage(startPos);
}

void DrawLinesUseImage::onDrag(platform::PointerEventData& eventData) {
    resetIdleTimer();
    if (!isPointDown || eventData.pointerId != pointID) {
        return;
    }
    m_moved = true; // drags begin only past the threshold
    endPos = pointerCanvasPoint();
    // startPos moves only when a point is accepted, so short moves add up: with distance 10,
    // events at 4 and 8 units are passed over and 12 is taken. drawImageDrag must stretch the last
    // segment to endPos before drawImage opens the next one there; swapped, it would stretch the
    // new one.
    if (platform::Vector3::distance(startPos, endPos) > distance) {
        drawImageDrag(endPos);
        drawImage(endPos);
        startPos = endPos;
    }
}

void DrawLinesUseImage::onPointerUp(platform::PointerEventData& eventData) {
    resetIdleTimer();
    if (!isPointDown && pointID == kPointNone) {
        return; // the press started no stroke
    }
    // Worked out before closeStroke, which resets m_moved and pointID. The distance test is for
    // the stroke's own pointer only, and catches a jump that came with no drag event.
    const bool tap = !m_moved && !(eventData.pointerId == pointID && movedPastThreshold(eventData));
    closeStroke();
    if (tap) {
        forgetCounted();
        return;
    }
    // The answers are cleared for the next stroke even when the test of this one fails.
    try {
        gm->endLineTest();
    } catch (...) {
        ResetAnswerTestState();
        throw;
    }
    ResetAnswerTestState();
}

// Brings the state back to no stroke, for a lift as well as a level change. The count and isPass
// in gm are left alone, so endLineTest can still judge the stroke afterwards.
void DrawLinesUseImage::closeStroke() {
    SoundManager::StopEffect(kDrawSound);
    if (gm) {
        gm->IsPointDown(false);
        gm->PointID(kPointNone);
    }
    isPointDown = false;
    pointID = kPointNone;
    m_moved = false;
    for (auto it = arrLine.rbegin(); it != arrLine.rend(); ++it) {
        platform::destroy(it->get());
    }
    arrLine.clear();
    endInk();
    if (imgBrush) {
        Extentions::SetActive(*imgBrush, false);
    }
}

void DrawLinesUseImage::forgetCounted() {
    if (gm) {
        gm->lineInPointCount = 0;
    }
    if (gameSceneImage) {
        ResetAnswerTestState();
    }
}

void DrawLinesUseImage::drawImage(platform::Vector3 point) {
    platform::GameObject& segment =
        platform::GameObject::createWith<platform::RectTransform>("LineObj");
    lineObj = &segment;
    arrLine.emplace_back(&segment);
    segment.setActive(false);

    auto& rt = static_cast<platform::RectTransform&>(segment.transform());
    lineObjRT = &rt;
    // With offsetX 0 the pivot is the middle of the segment's left end, so drawImageDrag lengthens
    // and turns it about point.
    rt.setPivot({offsetX, 0.5F});
    rt.setLocalScale({1.0F, 1.0F, 1.0F});
    rt.setParent(&transform(), false);
    rt.setLocalScale({1.0F, 1.0F, 1.0F});
    rt.setLocalPosition(point);
    rt.setSizeDelta({0.0F, 0.0F});

    auto& image = segment.addComponent<platform::Image>();
    lineObjImg = &image;
    image.setColor(lineColor);
    image.setRaycastTarget(false);
    image.setEnabled(false); // the ink line draws the stroke
    segment.setActive(true);
    inkPoint(point);

    if (imgBrush) {
        Extentions::SetActive(*imgBrush, true);
        imgBrush->transform().setLocalPosition(point);
        imgBrush->transform().setLocalScale({1.0F, 1.0F, 1.0F});
    }
}

// Shapes the segment drawImage made last, so one must exist. From (0, 0) to (30, 40) gives length
// 50, thickness 10 and an angle of about 53.1 degrees; atan2 keeps the quadrant and copes with a
// v.x of 0.
void DrawLinesUseImage::drawImageDrag(platform::Vector3 point) {
    SoundManager::PlayEffect(kDrawSound, false);
    const platform::Vector3 v = point - startPos;
    lineObjRT->setSizeDelta({v.magnitude(), kSegmentThickness});
    lineObjRT->setLocalRotation(
        platform::Quaternion::euler(0.0F, 0.0F, std::atan2(v.y, v.x) * kRadToDeg));
}

void DrawLinesUseImage::beginInk() {
    if (!inkLine) {
        return;
    }
    // Later children draw above: the line goes over the picture and anything added since.
    inkLine->transform().setAsLastSibling();
    // The brush is looked up at each press, so a change of BrushID shows from the next stroke.
    inkLine->begin(brushLooks.look(DataManager::Instance()->playerData.BrushID));
}

void DrawLinesUseImage::inkPoint(platform::Vector3 point) {
    if (!inkLine) {
        return;
    }
    inkLine->addPoint({point.x, point.y}, lineColor, platform::Time::time());
    // A tap draws nothing, as a lone zero-length segment would not.
    if (inkLine->pointCount() >= 2 && !inkLine->gameObject().activeSelf()) {
        inkLine->gameObject().setActive(true);
    }
}

// Hidden again so that the next stroke stays unseen until its second point.
void DrawLinesUseImage::endInk() {
    if (inkLine) {
        inkLine->clear();
        inkLine->gameObject().setActive(false);
    }
}

// Uses closeStroke rather than onPointerUp, so the dropped stroke is not tested; when the finger
// lifts later, pointID is kPointNone and onPointerUp returns at once.
void DrawLinesUseImage::ResetAllDataAndState() {
    if (isPointDown || pointID != kPointNone) {
        closeStroke();
    }
    forgetCounted(); // strokes on the passed level may have counted areas
    gameSceneImage->ResetAllDataAndState();
}

void DrawLinesUseImage::ResetAnswerTestState() {
    gameSceneImage->ResetAnswersState();
}

void registerDrawLinesUseImage(platform::ComponentRegistry& registry) {
    registry.add<DrawLinesUseImage>("DrawLinesUseImage")
        .field("lineColor", &DrawLinesUseImage::lineColor)
        .field("lineWidth", &DrawLinesUseImage::lineWidth)
        .field("offsetX", &DrawLinesUseImage::offsetX)
        .field("distance", &DrawLinesUseImage::distance)
        .field("imgBrush", &DrawLinesUseImage::imgBrush)
        .field("gameSceneImage", &DrawLinesUseImage::gameSceneImage)
        .field("gm", &DrawLinesUseImage::gm);
}

} // namespace inkpass
