#pragma once

#include "ui/hud_control.h"

#include <memory>

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// The settings button: blinks, and opens or closes the settings fly-out. Disarmed by its own
/// click until the fly-out's vibration toggle has finished its move, in either direction.
class BtnSet : public HudControl, public platform::IPointerClickHandler {
public:
    std::shared_ptr<platform::Sprite> img1;
    std::shared_ptr<platform::Sprite> img2;
    platform::Ref<UIGameMain> uiGameMain;
    float waitTime = 0.0F;
    float waitTimeMax = 0.5F;
    bool isImageState = true;
    platform::Ref<platform::Image> imgBG;
    bool isPressState = false; // the fly-out is open or opening
    bool isClick = true;

    [[nodiscard]] bool IsClick() const { return isClick; }
    void IsClick(bool value) { isClick = value; }

    void start() override;
    void update() override;
    void onPointerClick(platform::PointerEventData& eventData) override;
};

/// Scene-file fields of BtnSet: img1, img2, waitTimeMax.
void registerBtnSet(platform::ComponentRegistry& registry);

} // namespace inkpass
