#pragma once

#include "platform/tween/tween.h"
#include "ui/hud_control.h"

#include <memory>

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// The hint (light) button: blinks, grows for a moment every 10 s of being shown, and asks for
/// the hint video. The hint is used up for the level only by its reward: a request that ends
/// without it (no ad, the video closed early) arms the button again. While it is not armed (a
/// request under way, or the hint used) it rests on its first picture at its own size: it
/// neither blinks nor pulses, as it calls for nothing.
class BtnImgBtnLight : public HudControl, public platform::IPointerClickHandler {
public:
    platform::Ref<UIGameMain> uiGameMain;
    bool isClick = true;
    platform::Ref<platform::Image> imgBG;
    std::shared_ptr<platform::Sprite> img1;
    std::shared_ptr<platform::Sprite> img2;
    float waitTime = 0.0F;
    float waitTimeMax = 0.3F;
    bool isImageState = true;
    float scaleWaitTime = 0.0F;
    float scaleWaitTimeMax = 10.0F;
    float bigTime = 0.3F;
    float big = 1.15F;
    float smallTime = 0.1F;

    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;
    void onPointerClick(platform::PointerEventData& eventData) override;

    /// A video request ended without its reward; the hint's own one re-arms the button.
    void onVideoNoReward(int request);

private:
    void pulse();
    /// Stops the blink and the pulse where the button rests.
    void settle();

    bool m_listening = false;
    platform::Tween m_pulse; // the grow or the shrink under way
};

/// Scene-file fields of BtnImgBtnLight: uiGameMain (else found by name), img1, img2, waitTimeMax,
/// scaleWaitTimeMax, bigTime, big, smallTime.
void registerBtnImgBtnLight(platform::ComponentRegistry& registry);

} // namespace inkpass
