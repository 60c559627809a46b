#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/event_handlers.h"

#include <memory>

namespace platform {
class ComponentRegistry;
class Image;
class Sprite;
} // namespace platform

namespace inkpass {

class UIGameMain;

/// What every HUD control shares: pointer down, up and exit count as player activity (the idle
/// timer of the interstitial pacing starts over).
class HudControl : public platform::Behaviour,
                   public platform::IPointerDownHandler,
                   public platform::IPointerUpHandler,
                   public platform::IPointerExitHandler {
public:
    void onPointerDown(platform::PointerEventData& eventData) override;
    void onPointerUp(platform::PointerEventData& eventData) override;
    void onPointerExit(platform::PointerEventData& eventData) override;

protected:
    /// The player touched the game.
    static void activity();
    /// `uiGameMain` as set in the scene, else the UIGameMain of the object named "UIGameMain";
    /// a warning "<own name>, not find UIGameMain." when there is none.
    void findUIGameMain(platform::Ref<UIGameMain>& uiGameMain) const;
};

/// Marks the control it sits on as player activity; nothing else.
class BottonState final : public HudControl {};

/// One step of a blinking picture: adds the frame's duration to `waitTime` and, once it reaches
/// `waitTimeMax`, starts over and swaps `image` to `img2` (when `isImageState`) or back to
/// `img1`, flipping `isImageState`. A picture the scene left out keeps the one shown.
void blinkStep(float& waitTime, float waitTimeMax, bool& isImageState, platform::Image* image,
               const std::shared_ptr<platform::Sprite>& img1,
               const std::shared_ptr<platform::Sprite>& img2);

/// Lets scene files hold BottonState (no fields).
void registerBottonState(platform::ComponentRegistry& registry);

} // namespace inkpass
