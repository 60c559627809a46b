#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <memory>

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace platform

namespace inkpass {

class DataManager;
class GameSceneImg;

/// The game screen's HUD controller. This slice: the level label, the result display (marks,
/// hint button making way for the next-level button, answers hidden or revealed) and the
/// active-time report.
class UIGameMain : public platform::Behaviour {
public:
    static constexpr float kPopSeconds = 1.0F;
    static constexpr float kWrongTipSeconds = 0.5F;
    static constexpr float kHiddenScale = 0.01F;

    platform::Ref<platform::Text> txtLevel;
    platform::Ref<platform::Button> btnLight;
    platform::Ref<platform::Image> imgRight;
    platform::Ref<platform::Image> imgWrong;
    platform::Ref<platform::GameObject> levelTops1;
    platform::Ref<platform::GameObject> levelTops2;
    platform::Ref<platform::Button> btnNext;
    platform::Ref<platform::Transform> goMiddle;
    platform::Ref<GameSceneImg> gameImg;
    std::shared_ptr<DataManager> dmg;

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void initGoMiddle();
    void ShowRightImage();
    void ShowWrongTip();
    void hideWrongTip();
    void HideAnswers();
    void ShowAnswers();
    void ShowBtnNextLevel();
    void ClickNextBtn();
    void ShowBtnLight();

    void setTxtLevel(platform::Ref<platform::Text> value) { txtLevel = value; }
    void setBtnLight(platform::Ref<platform::Button> value) { btnLight = value; }
    void setImgRight(platform::Ref<platform::Image> value) { imgRight = value; }
    void setImgWrong(platform::Ref<platform::Image> value) { imgWrong = value; }
    void setLevelTops1(platform::Ref<platform::GameObject> value) { levelTops1 = value; }
    void setLevelTops2(platform::Ref<platform::GameObject> value) { levelTops2 = value; }
    void setBtnNext(platform::Ref<platform::Button> value) { btnNext = value; }
    void setGoMiddle(platform::Ref<platform::Transform> value) { goMiddle = value; }

private:
    void showLevelNumber();
    void testShowNewTops();
    /// Stores now as the disable or destroy time and reports the span since the last enable.
    void reportActiveTime(bool disabling);
};

} // namespace inkpass
