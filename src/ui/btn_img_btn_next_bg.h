#pragma once

#include "platform/math/vector3.h"
#include "ui/hud_control.h"

#include <memory>

namespace platform {
class Transform;
}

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

    void setUiGameMain(platform::Ref<UIGameMain> value) { uiGameMain = value; }
    void setLevelManager(platform::Ref<LevelManger> value) { levelManager = value; }
    void setGameManager(platform::Ref<GameManager> value) { gameManager = value; }
    void setImg1(std::shared_ptr<platform::Sprite> value) { img1 = std::move(value); }
    void setImg2(std::shared_ptr<platform::Sprite> value) { img2 = std::move(value); }
    void setWaitTimeMax(float value) { waitTimeMax = value; }
    void setArrow(platform::Ref<platform::Transform> value) { arrow = value; }
    void setEndArrow(platform::Ref<platform::Transform> value) { endArrow = value; }
    void setMoveTime(float value) { moveTime = value; }
    void setMoveTimeBack(float value) { moveTimeBack = value; }

private:
    /// One loop of the arrow: out to the end marker's x, then back to where it started.
    void moveArrow();
};

} // namespace inkpass
