#pragma once

#include "platform/math/vector3.h"
#include "ui/hud_control.h"

#include <memory>

namespace platform {
class ComponentRegistry;
class Transform;
} // namespace platform

namespace inkpass {

class DataManager;
class GameManager;
class LevelManger;

/// The next-level button: blinks, swings its arrow out and back for as long as it lives, and
/// leads on to the next level (once per level: re-armed when the button is shown again).
class BtnImgBtnNextBG : public HudControl, public platform::IPointerClickHandler {
public:
    platform::Ref<UIGameMain> uiGameMain;
    platform::Ref<LevelManger> levelManager;
    platform::Ref<GameManager> gameManager;
    std::shared_ptr<DataManager> dmg;
    bool isClick = true;
    std::shared_ptr<platform::Sprite> img1;
    std::shared_ptr<platform::Sprite> img2;
    float waitTime = 0.0F;
    float waitTimeMax = 0.3F;
    bool isImageState = true;
    platform::Ref<platform::Image> imgBG;
    platform::Ref<platform::Transform> arrow;
    platform::Ref<platform::Transform> endArrow;
    platform::Vector3 startPos;
    float moveTime = 0.5F;
    float moveTimeBack = 0.3F;

    void onEnable() override { isClick = true; }
    void start() override;
    void update() override;
    void onPointerClick(platform::PointerEventData& eventData) override;

private:
    /// One loop of the arrow: out to the end marker's x, then back to where it started.
    void moveArrow();
};

/// Scene-file fields of BtnImgBtnNextBG: uiGameMain, levelManager, gameManager, img1, img2,
/// waitTimeMax, arrow, endArrow, moveTime, moveTimeBack.
void registerBtnImgBtnNextBG(platform::ComponentRegistry& registry);

} // namespace inkpass
