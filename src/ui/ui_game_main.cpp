/*
 * Runs the game screen's HUD on top of references filled in from the scene file. Start-up takes
 * the shared DataManager, finds the level picture under goMiddle, passes the saved brush and
 * colour to the drawing component there, then shows the level label and tips and registers for
 * messages. From then on the result methods swap the hint and next-level buttons, while incoming
 * messages reveal the answers or raise the no-ad notice. Enabling stamps a time in DataManager,
 * and disabling or destroying reports the span since that stamp.
 */
#include "ui/ui_game_main.h"
#include "platform/registry/component_registry.h"

#include "ads/ad_manager.h"
#include "data/data_manager.h"
#include "framework/log.h"
#include "framework/msg_center.h"
#include "gameplay/draw_lines_use_image.h"
#include "gameplay/game_scene_img.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/plane_brush_color.h"

namespace inkpass {
namespace {

// The tween runs from the target's present scale to 1, so growth shows only if the target was
// shrunk beforehand. ResetAllDataAndState and ShowRightImage do that with kHiddenScale for the
// button they hide, ready for its next appearance.
void popIn(platform::Transform& target) {
    platform::doScale(target, 1.0F, UIGameMain::kPopSeconds).setEase(platform::Ease::OutElastic);
}

} // namespace

void UIGameMain::awake() {
    dmg = DataManager::Instance();
}

void UIGameMain::start() {
    platform::dontDestroyOnLoad(gameObject());
    // Looks at goMiddle's children before the label is moved there below. With no level loaded,
    // the label would otherwise be child 0 and be searched for the picture component.
    initGoMiddle();
    initCurrentBrushAndColorValue();
    showLevelNumber();
    if (txtLevel && goMiddle) {
        txtLevel->transform().setParent(goMiddle.get(), true);
    }
    if (btnLight) {
        popIn(btnLight->transform());
    }
    testShowNewTops();
    // Registered last, so a message can reach the HUD only after the picture, label and tips have
    // been set up.
    initAllListeners();
}

void UIGameMain::onEnable() {
    // The instance is taken again so that the time is stamped on the current DataManager, not on
    // one kept from earlier.
    dmg = DataManager::Instance();
    dmg->TimeEnable(platform::Clock::localNow());
    Log::D("记录新的时间：");
    dmg->AddLog("记录新的时间：");
}

void UIGameMain::onDisable() {
    reportActiveTime(true);
}

void UIGameMain::onDestroy() {
    reportActiveTime(false);
    removeAllListeners();
}

void UIGameMain::initAllListeners() {
    MsgCenter<>::AddListener(MessageEventType::GameMainClickLightTipBtnReturn,
                             {this, &UIGameMain::onMsgClickLightTipBtnReturn});
    MsgCenter<>::AddListener(MessageEventType::ADVideoPlayFail,
                             {this, &UIGameMain::onMsgVideoPlayFail});
    MsgCenter<>::AddListener(MessageEventType::ADInsterstitialPlayFail,
                             {this, &UIGameMain::onMsgInsterstitialPlayFail});
    // Marks the registrations as made; removeAllListeners does nothing without it, which also
    // makes a second removal harmless.
    m_listening = true;
}

void UIGameMain::removeAllListeners() {
    if (!m_listening) {
        return; // start-up never got as far as registering them
    }
    m_listening = false;
    MsgCenter<>::RemoveListener(MessageEventType::GameMainClickLightTipBtnReturn,
                                {this, &UIGameMain::onMsgClickLightTipBtnReturn});
    MsgCenter<>::RemoveListener(MessageEventType::ADVideoPlayFail,
                                {this, &UIGameMain::onMsgVideoPlayFail});
    MsgCenter<>::RemoveListener(MessageEventType::ADInsterstitialPlayFail,
                                {this, &UIGameMain::onMsgInsterstitialPlayFail});
}

void UIGameMain::onMsgClickLightTipBtnReturn() {
    if (gameImg) {
        gameImg->ShowAnswers();
    }
}

void UIGameMain::onMsgVideoPlayFail() {
    ShowNoLoadADTops();
}

void UIGameMain::onMsgInsterstitialPlayFail() {
    ShowNoLoadADTops();
}

// btnNext, btnLight, imgRight and imgWrong are used without a check, so the scene must supply
// them; goMiddle may be absent. The label and tips are refreshed from DataManager's current level,
// so the new level has to be set before this call.
void UIGameMain::ResetAllDataAndState() {
    btnNext->gameObject().setActive(false);
    // Left at 0.01 so that the next ShowRightImage has something to grow from.
    btnNext->transform().setLocalScale({kHiddenScale, kHiddenScale, kHiddenScale});
    btnLight->gameObject().setActive(true);
    popIn(btnLight->transform());
    imgRight->gameObject().setActive(false);
    imgWrong->gameObject().setActive(false);
    if (goMiddle) {
        // The drawing component sits on goMiddle itself, whereas the picture is on its first
        // child.
        if (auto* line = goMiddle->gameObject().getComponent<DrawLinesUseImage>()) {
            line->ResetAllDataAndState();
        }
    }
    showLevelNumber();
    testShowNewTops();
}

void UIGameMain::ShowBrushPlane() {
    brushColorPlane->setActive(true);
}

void UIGameMain::HideBrushPlane() {
    brushColorPlane->setActive(false);
}

void UIGameMain::reportActiveTime(bool disabling) {
    // No DataManager means that neither awake nor onEnable has run, so there is no period to
    // report.
    if (!dmg) {
        return;
    }
    const platform::DateTime now = platform::Clock::localNow();
    if (disabling) {
        dmg->TimeDisable(now);
    } else {
        dmg->TimeDestroy(now);
    }
    // The span comes from DataManager's own measure since the last enable and not from subtracting
    // the stored local times, so a wall clock set back in between does not turn it negative.
    ADManager::ReportTimeLine(dmg->SecondsSinceTimeEnable());
}

void UIGameMain::showLevelNumber() {
    if (txtLevel) {
        // The stored level counts from zero: index 0 is shown as "关卡 1".
        txtLevel->setText("关卡 " + std::to_string(dmg->CurrentLevel() + 1));
    }
}

// Both tips are hidden first, so at most one is left showing. A new player sees levelTops1 at
// index 0 and levelTops2 at index 1; later levels and returning players get neither.
void UIGameMain::testShowNewTops() {
    if (levelTops1) {
        levelTops1->setActive(false);
    }
    if (levelTops2) {
        levelTops2->setActive(false);
    }
    if (!dmg->IsNewPlayer()) {
        return;
    }
    if (dmg->CurrentLevel() == 1 && levelTops2) {
        levelTops2->setActive(true);
    } else if (dmg->CurrentLevel() == 0 && levelTops1) {
        levelTops1->setActive(true);
    }
}

// When goMiddle is missing or has no children, gameImg keeps its earlier value, which is null at
// start-up. The methods that show or hide answers then do nothing.
void UIGameMain::initGoMiddle() {
    if (!goMiddle) {
        return;
    }
    if (goMiddle->childCount() == 0) {
        Log::D("没有加载关卡");
        return;
    }
    gameImg = goMiddle->getChild(0).gameObject().getComponent<GameSceneImg>();
}

PlaneBrushColor* UIGameMain::plane() const {
    return brushColorPlane ? brushColorPlane->getComponent<PlaneBrushColor>() : nullptr;
}

void UIGameMain::SetRandomCount(int count) {
    if (PlaneBrushColor* p = plane()) {
        p->RandomCount(count);
    }
}

void UIGameMain::SetRandomLastCount(int count) {
    if (PlaneBrushColor* p = plane()) {
        p->LastCount(count);
    }
}

void UIGameMain::SetRandomWaitTime(float waitTime) {
    if (PlaneBrushColor* p = plane()) {
        p->WaitTime(waitTime);
    }
}

void UIGameMain::SetRandomWatiTimeAdd(float addTime) {
    if (PlaneBrushColor* p = plane()) {
        p->WaitTimeAdd(addTime);
    }
}

// Needs both the panel and the drawing component, and changes nothing if either is missing. The
// brush and the colour are then handled separately, so an ID that yields no brush sprite still
// lets the stroke colour through, and the other way round.
void UIGameMain::initCurrentBrushAndColorValue() {
    PlaneBrushColor* plane = this->plane();
    DrawLinesUseImage* draw =
        goMiddle ? goMiddle->gameObject().getComponent<DrawLinesUseImage>() : nullptr;
    if (plane == nullptr || draw == nullptr) {
        return;
    }
    if (auto brush = plane->GetBursh(dmg->playerData.BrushID); brush && draw->imgBrush) {
        draw->imgBrush->setSprite(std::move(brush));
    }
    if (const platform::Image* color = plane->GetColor(dmg->playerData.ColorID)) {
        // The stroke colour is the tint of the slot's image, so changing a slot's colour in the
        // scene changes what is drawn.
        draw->lineColor = color->color();
    }
}

// Reverses the button swap of ResetAllDataAndState: the hint button is hidden at 0.01 scale so
// that it can pop in at the next level, and the next-level button grows from the scale left there.
void UIGameMain::ShowRightImage() {
    if (gameImg) {
        gameImg->ShowImage();
    }
    btnLight->gameObject().setActive(false);
    btnLight->transform().setLocalScale({kHiddenScale, kHiddenScale, kHiddenScale});
    btnNext->gameObject().setActive(true);
    popIn(btnNext->transform());
    imgRight->gameObject().setActive(true);
    popIn(imgRight->transform());
}

void UIGameMain::ShowWrongTip() {
    imgWrong->gameObject().setActive(true);
    popIn(imgWrong->transform());
    // The mark goes after 0.5 s although its pop is set to last 1 s, so it is hidden halfway
    // through the tween's time.
    invoke(&UIGameMain::hideWrongTip, kWrongTipSeconds);
}

void UIGameMain::hideWrongTip() {
    // Checked because this runs from a delayed call, by which time the image may be gone.
    if (imgWrong) {
        imgWrong->gameObject().setActive(false);
    }
}

void UIGameMain::HideAnswers() {
    if (gameImg) {
        gameImg->HideAnswers();
    }
}

void UIGameMain::ShowAnswers() {
    if (gameImg) {
        gameImg->ShowAnswers();
    }
}

void UIGameMain::ShowBtnNextLevel() {
    btnNext->gameObject().setActive(true);
}

void UIGameMain::ClickNextBtn() {
    btnNext->gameObject().setActive(false);
}

void UIGameMain::ShowBtnLight() {
    btnLight->gameObject().setActive(true);
}

void UIGameMain::ShowNoLoadADTops() {
    imgNoADLoad->setActive(true);
}

// The strings are the keys by which scene files fill the members, so renaming one breaks existing
// scenes even if the member keeps its name. gameImg and dmg are left out because they are found at
// run time.
void registerUIGameMain(platform::ComponentRegistry& registry) {
    registry.add<UIGameMain>("UIGameMain")
        .field("btnSet", &UIGameMain::btnSet)
        .field("btnShake", &UIGameMain::btnShake)
        .field("btnSound", &UIGameMain::btnSound)
        .field("btnMusic", &UIGameMain::btnMusic)
        .field("btnBuy", &UIGameMain::btnBuy)
        .field("endShake", &UIGameMain::endShake)
        .field("endSound", &UIGameMain::endSound)
        .field("endMusic", &UIGameMain::endMusic)
        .field("endBuy", &UIGameMain::endBuy)
        .field("moveTime", &UIGameMain::moveTime)
        .field("btnBrush", &UIGameMain::btnBrush)
        .field("txtLevel", &UIGameMain::txtLevel)
        .field("btnLight", &UIGameMain::btnLight)
        .field("imgRight", &UIGameMain::imgRight)
        .field("imgWrong", &UIGameMain::imgWrong)
        .field("levelTops1", &UIGameMain::levelTops1)
        .field("levelTops2", &UIGameMain::levelTops2)
        .field("imgNoADLoad", &UIGameMain::imgNoADLoad)
        .field("btnNext", &UIGameMain::btnNext)
        .field("imgBtnHieeADS", &UIGameMain::imgBtnHieeADS)
        .field("brushColorPlane", &UIGameMain::brushColorPlane)
        .field("goMiddle", &UIGameMain::goMiddle);
}

} // namespace inkpass
