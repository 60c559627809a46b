#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <memory>

namespace platform {
class ComponentRegistry;
class Button;
class GameObject;
class Image;
class Sequence;
class Text;
class Transform;
} // namespace platform

namespace inkpass {

class DataManager;
class GameSceneImg;
class PlaneBrushColor;

/// The game screen's HUD controller: the level label, the newbie tips, the result display
/// (marks, hint button making way for the next-level button, answers hidden or revealed), the
/// settings fly-out, the no-ad notice, the brush and colour panel's opening, the return to the
/// playing display at the next level, and the active-time report. Whether the fly-out is open
/// lives in the flags of its buttons (BtnSet and the three toggles), which the moves set.
class UIGameMain : public platform::Behaviour {
public:
    static constexpr float kPopSeconds = 1.0F;
    static constexpr float kWrongTipSeconds = 0.5F;
    static constexpr float kHiddenScale = 0.01F;

    platform::Ref<platform::Button> btnSet;
    platform::Ref<platform::Image> btnShake;
    platform::Ref<platform::Image> btnSound;
    platform::Ref<platform::Image> btnMusic;
    platform::Ref<platform::Image> btnBuy;
    platform::Ref<platform::Transform> endShake;
    platform::Ref<platform::Transform> endSound;
    platform::Ref<platform::Transform> endMusic;
    platform::Ref<platform::Transform> endBuy;
    float moveTime = 1.0F; // every fly-out tween, seconds
    platform::Ref<platform::GameObject> btnBrush;
    platform::Ref<platform::Text> txtLevel;
    platform::Ref<platform::Button> btnLight;
    platform::Ref<platform::Image> imgRight;
    platform::Ref<platform::Image> imgWrong;
    platform::Ref<platform::GameObject> levelTops1;
    platform::Ref<platform::GameObject> levelTops2;
    platform::Ref<platform::GameObject> imgNoADLoad;
    platform::Ref<platform::Button> btnNext;
    platform::Ref<platform::Image> imgBtnHieeADS;
    platform::Ref<platform::GameObject> brushColorPlane;
    platform::Ref<platform::Transform> goMiddle;
    platform::Ref<GameSceneImg> gameImg;
    std::shared_ptr<DataManager> dmg;

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    /// Back to the playing display for the level the caller has just made current.
    void ResetAllDataAndState();
    /// The level label shows the current level ("关卡 n"); the loader calls it when it passed
    /// over a level that cannot be played.
    void showLevelNumber();
    void ShowBrushPlane();
    void HideBrushPlane();
    /// The saved brush picture and stroke colour, read from the panel's slots, go to the
    /// drawing component (the panel need not have been opened).
    void initCurrentBrushAndColorValue();
    // The random draw's pacing, handed on to the panel (the tuning component calls these).
    void SetRandomCount(int count);
    void SetRandomLastCount(int count);
    void SetRandomWaitTime(float waitTime);
    void SetRandomWatiTimeAdd(float addTime);

    // Result display.
    void initGoMiddle();
    void ShowRightImage();
    void ShowWrongTip();
    void hideWrongTip();
    void HideAnswers();
    void ShowAnswers();

    // The settings fly-out: the three toggles move out to their rest markers, or back under
    // the settings button, fading in or out; the toggles take clicks only while fully open.
    void SetingMove();
    void SetingResetMove();

    // For scene controls.
    void ShowBtnNextLevel();
    void ClickNextBtn();
    void ShowBtnLight();
    void ShowNoLoadADTops();
    void ClickTipsBtn() {}
    void ClickHideADsBtn() {}

    void initAllListeners();
    void removeAllListeners();
    void onMsgClickLightTipBtnReturn();
    void onMsgVideoPlayFail();
    void onMsgInsterstitialPlayFail();

private:
    /// The panel on brushColorPlane, or null.
    [[nodiscard]] PlaneBrushColor* plane() const;
    void testShowNewTops();
    /// Stores now as the disable or destroy time and reports the span since the last enable.
    void reportActiveTime(bool disabling);
    /// Callbacks A to F of the fly-out: a toggle's move has ended.
    void onShakeOut();
    void onSoundOut();
    void onMusicOut();
    void onShakeBack();

    bool m_listening = false; // the three listeners are registered
};

/// Scene-file fields of UIGameMain: btnSet, btnShake, btnSound, btnMusic, btnBuy, endShake,
/// endSound, endMusic, endBuy, moveTime, btnBrush, txtLevel, btnLight, imgRight, imgWrong,
/// levelTops1, levelTops2, imgNoADLoad, btnNext, imgBtnHieeADS, brushColorPlane, goMiddle.
void registerUIGameMain(platform::ComponentRegistry& registry);

} // namespace inkpass
