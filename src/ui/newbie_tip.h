#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "ui/bubble_placement.h"
#include "ui/tip_route.h"

#include <vector>

namespace platform {
class ComponentRegistry;
class RectTransform;
} // namespace platform

namespace inkpass {

class GameManager;
class GameSceneImg;
class TipHand;

/// A newbie tip on the level it is shown on: a speech bubble and a hand (TipHand) that shows
/// the player what to do. Without a target the hand walks through the centres of the current
/// level's answer areas in order, read from the loaded answer group whenever the tip appears;
/// with one it glides to the target (the hint button) and taps it. The bubble sits inside the
/// picture, below its caption, clear of the answer areas and of the hand's way.
///
/// Whether the tip's object is active is the HUD's call (which tip at which level); while it
/// is, the tip hides as soon as a stroke begins, comes back when the finger lifts without a
/// pass (a failed stroke, a tap), and stays hidden once the level is passed. It never shares
/// the screen with the wrong mark: after a failed stroke it comes back once the mark has gone.
class NewbieTip : public platform::Behaviour {
public:
    platform::Ref<GameSceneImg> gameSceneImage;    // else the object named go_GameSceneImg
    platform::Ref<GameManager> gmg;                // else the object named GameManager
    platform::Ref<platform::GameObject> wrongMark; // else the HUD's (UIGameMain.imgWrong)
    platform::Ref<platform::RectTransform> target;
    platform::Vector2 approach{-280.0F, 40.0F}; // where the hand sets off, from the target
    float overshoot = 0.0F; // the way through the answers starts and ends this far beyond them
    platform::Ref<platform::RectTransform> bubble;
    platform::Ref<platform::RectTransform> tail; // a child of the bubble, pointing down
    platform::Ref<TipHand> guide;
    float captionHeight = 150.0F; // the band at the top of the picture that holds the caption
    float clearance = 24.0F;      // kept free round the answer areas and the hand's way
    // Where the bubble would like its centre, from what its tail points at (the target, else
    // where the hand sets off).
    platform::Vector2 bubbleOffset{0.0F, 230.0F};
    float tailBelowY = -72.0F; // the tail's base in the bubble: the body's bottom edge...
    float tailAboveY = 86.0F;  // ...and its top edge

    /// The bubble and the hand are on screen.
    [[nodiscard]] bool IsShowing() const { return m_showing; }
    /// Where the bubble went the last time the tip appeared (this object's space).
    [[nodiscard]] const BubbleSpot& Spot() const { return m_spot; }

    void awake() override;
    void onEnable() override;
    void update() override;
    void onDisable() override;

    void onMsgDrawLineFail();
    void onMsgDrawLineComplete();

private:
    /// The part of the picture the bubble may use, and the caption band it keeps off (this
    /// object's space).
    [[nodiscard]] platform::Rect BubbleArea() const;
    [[nodiscard]] platform::Rect CaptionRect() const;
    /// Reads the picture and lays the tip out; false while the level's answers are not in
    /// place (a level being swapped), so it tries again next frame.
    bool prepare();
    [[nodiscard]] TipRoute makeRoute() const;
    void placeBubble(const TipRoute& route);
    /// Shows or hides the content as the rules want it now.
    void refresh();
    void setContentActive(bool active);
    [[nodiscard]] bool wrongMarkUp() const;
    void trace(const char* op) const;
    /// A rect of another object, as a box of this object's space.
    [[nodiscard]] platform::Rect boxOf(const platform::RectTransform& rect) const;

    bool m_wanted = false;  // what the rules want: shown
    bool m_showing = false; // what is on screen
    bool m_passed = false;
    bool m_strokeDown = false;
    bool m_listening = false;
    bool m_warned = false;
    std::vector<platform::Rect> m_answers;
    TipRoute m_route;
    platform::Rect m_picture;
    BubbleSpot m_spot;
    unsigned long long m_preparedLayout = 0; // Screen::layoutGeneration the way was laid out at
};

/// Scene-file fields of NewbieTip: gameSceneImage, gmg, wrongMark, target, approach, overshoot,
/// bubble, tail, guide, captionHeight, clearance, bubbleOffset, tailBelowY, tailAboveY.
void registerNewbieTip(platform::ComponentRegistry& registry);

} // namespace inkpass
