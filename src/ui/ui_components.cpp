#include "ui/ui_components.h"

#include "gameplay/game_manager.h"
#include "gameplay/level_manger.h"
#include "platform/resources/component_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/btn_buy_brush.h"
#include "ui/btn_img_btn_light.h"
#include "ui/btn_img_btn_next.h"
#include "ui/btn_img_btn_next_bg.h"
#include "ui/btn_set.h"
#include "ui/no_load_ad_image.h"
#include "ui/setting_toggles.h"
#include "ui/ui_game_main.h"

namespace inkpass {
namespace {

template <class Toggle>
void registerToggle(platform::ComponentRegistry& registry, const char* name) {
    registry.add<Toggle>(name).field("img1", &Toggle::setImg1).field("img2", &Toggle::setImg2);
}

} // namespace

void registerUiComponents(platform::ComponentRegistry& registry) {
    registry.add<UIGameMain>("UIGameMain")
        .field("btnSet", &UIGameMain::setBtnSet)
        .field("btnShake", &UIGameMain::setBtnShake)
        .field("btnSound", &UIGameMain::setBtnSound)
        .field("btnMusic", &UIGameMain::setBtnMusic)
        .field("btnBuy", &UIGameMain::setBtnBuy)
        .field("endShake", &UIGameMain::setEndShake)
        .field("endSound", &UIGameMain::setEndSound)
        .field("endMusic", &UIGameMain::setEndMusic)
        .field("endBuy", &UIGameMain::setEndBuy)
        .field("moveTime", &UIGameMain::setMoveTime)
        .field("btnBrush", &UIGameMain::setBtnBrush)
        .field("txtLevel", &UIGameMain::setTxtLevel)
        .field("btnLight", &UIGameMain::setBtnLight)
        .field("imgRight", &UIGameMain::setImgRight)
        .field("imgWrong", &UIGameMain::setImgWrong)
        .field("levelTops1", &UIGameMain::setLevelTops1)
        .field("levelTops2", &UIGameMain::setLevelTops2)
        .field("imgNoADLoad", &UIGameMain::setImgNoADLoad)
        .field("btnNext", &UIGameMain::setBtnNext)
        .field("imgBtnHieeADS", &UIGameMain::setImgBtnHieeADS)
        .field("brushColorPlane", &UIGameMain::setBrushColorPlane)
        .field("goMiddle", &UIGameMain::setGoMiddle);
    registry.add<BtnSet>("BtnSet")
        .field("img1", &BtnSet::setImg1)
        .field("img2", &BtnSet::setImg2)
        .field("waitTimeMax", &BtnSet::setWaitTimeMax);
    registerToggle<BtnShake>(registry, "BtnShake");
    registerToggle<BtnSound>(registry, "BtnSound");
    registerToggle<BtnMusic>(registry, "BtnMusic");
    registry.add<BtnBuy>("BtnBuy");
    registry.add<BtnBrush>("BtnBrush");
    registry.add<BottonState>("BottonState");
    registry.add<BtnImgBtnLight>("BtnImgBtnLight")
        .field("img1", &BtnImgBtnLight::setImg1)
        .field("img2", &BtnImgBtnLight::setImg2)
        .field("waitTimeMax", &BtnImgBtnLight::setWaitTimeMax)
        .field("scaleWaitTimeMax", &BtnImgBtnLight::setScaleWaitTimeMax)
        .field("bigTime", &BtnImgBtnLight::setBigTime)
        .field("big", &BtnImgBtnLight::setBig)
        .field("smallTime", &BtnImgBtnLight::setSmallTime);
    registry.add<BtnImgBtnNext>("BtnImgBtnNext")
        .field("img1", &BtnImgBtnNext::setImg1)
        .field("img2", &BtnImgBtnNext::setImg2)
        .field("waitTimeMax", &BtnImgBtnNext::setWaitTimeMax);
    registry.add<BtnImgBtnNextBG>("BtnImgBtnNextBG")
        .field("uiGameMain", &BtnImgBtnNextBG::setUiGameMain)
        .field("levelManager", &BtnImgBtnNextBG::setLevelManager)
        .field("gameManager", &BtnImgBtnNextBG::setGameManager)
        .field("img1", &BtnImgBtnNextBG::setImg1)
        .field("img2", &BtnImgBtnNextBG::setImg2)
        .field("waitTimeMax", &BtnImgBtnNextBG::setWaitTimeMax)
        .field("arrow", &BtnImgBtnNextBG::setArrow)
        .field("endArrow", &BtnImgBtnNextBG::setEndArrow)
        .field("moveTime", &BtnImgBtnNextBG::setMoveTime)
        .field("moveTimeBack", &BtnImgBtnNextBG::setMoveTimeBack);
    registry.add<NoLoadADImage>("NoLoadADImage").field("btnOK", &NoLoadADImage::setBtnOK);
}

} // namespace inkpass
