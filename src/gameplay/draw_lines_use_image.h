#pragma once

#include "gameplay/brush_looks.h"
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
class InkStroke;
class RectTransform;
} // namespace platform

namespace inkpass {

class GameManager;
class GameSceneImg;

/// Turns one finger stroke over the level picture into a chain of segments, with the brush
/// picture following the finger; on lift removes the line and hands the stroke to the answer
/// check. The segments keep the stroke's shape and colours; what shows is one ink line through
/// the same points, in the look the current brush has in the brush catalogue.
///
/// A stroke starts only on the picture, and only once the level on screen is in place (not in
/// the frame the next level comes in); a press that lifts before it has moved the drag
/// threshold is a tap, not a stroke: it neither passes nor fails and what it counted is
/// dropped. A stroke still open when the level changes belongs to no level and is dropped too.
class DrawLinesUseImage : public platform::Behaviour,
                          public platform::IPointerDownHandler,
                          public platform::IDragHandler,
                          public platform::IPointerUpHandler {
public:
    static constexpr int kPointNone = -999;
    static constexpr float kSegmentThickness = 10.0F;
    static constexpr float kRadToDeg = 57.29578F;

    platform::Color lineColor{1.0F, 0.0F, 0.0F, 1.0F};
    float lineWidth = 10.0F; // written by tuning; the thickness stays kSegmentThickness
    float offsetX = 0.0F;    // segment pivot along its length
    float distance = 10.0F;  // canvas units a drag must move before a point is accepted
    float dw = 1080.0F;
    float dh = 1920.0F;
    platform::Ref<platform::Image> imgBrush;
    platform::Ref<GameSceneImg> gameSceneImage;
    platform::Ref<GameManager> gm;

    bool isPointDown = false;
    int pointID = kPointNone;
    platform::Vector3 startPos;
    platform::Vector3 endPos;
    platform::Ref<platform::GameObject> lineObj;
    platform::Ref<platform::RectTransform> lineObjRT;
    platform::Ref<platform::Image> lineObjImg;
    std::vector<platform::Ref<platform::GameObject>> arrLine;
    /// The visible line ("InkLine", a child of this surface made at start); shown
    /// from the stroke's first accepted drag point to the lift.
    platform::Ref<platform::InkStroke> inkLine;
    BrushLooks brushLooks;

    float currentWidth = 0.0F;
    float currentHeight = 0.0F;
    float fWidth = 1.0F;
    float fHeigth = 1.0F;
    float sratio = 0.0F;

    void awake() override;
    void start() override;

    void onPointerDown(platform::PointerEventData& eventData) override;
    void onDrag(platform::PointerEventData& eventData) override;
    void onPointerUp(platform::PointerEventData& eventData) override;

    void drawImage(platform::Vector3 point);
    void drawImageDrag(platform::Vector3 point);
    void initNewWidthAndHeight();
    /// Drops a stroke still open (it belongs to no level), then clears the picture for the next
    /// level.
    void ResetAllDataAndState();
    void ResetAnswerTestState();
    /// Whether a press at `screen` (window pixels, origin bottom left) may start a stroke now.
    [[nodiscard]] bool CanStartStroke(platform::Vector2 screen) const;

    [[nodiscard]] float Dw() const { return dw; }
    void Dw(float value) { dw = value; }
    [[nodiscard]] float Dh() const { return dh; }
    void Dh(float value) { dh = value; }

private:
    /// The engine's current primary pointer as a point of this surface, in canvas units.
    [[nodiscard]] platform::Vector3 pointerCanvasPoint();
    /// Starts the ink line of a new stroke in the current brush's look.
    void beginInk();
    void inkPoint(platform::Vector3 point);
    void endInk();
    /// Ends the open stroke's line, sound and brush, and the stroke state; no answer test.
    void closeStroke();
    /// What areas the press or the dropped stroke counted no longer counts.
    void forgetCounted();

    bool m_moved = false; // the open stroke went past the drag threshold: no tap
};

/// Scene-file fields of DrawLinesUseImage: lineColor, lineWidth, offsetX, distance, imgBrush,
/// gameSceneImage, gm.
void registerDrawLinesUseImage(platform::ComponentRegistry& registry);

} // namespace inkpass
