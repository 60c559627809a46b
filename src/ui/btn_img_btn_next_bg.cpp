#include "ui/btn_img_btn_next_bg.h"
#include "platform/registry/component_registry.h"

#include "audio/sound_manager.h"
#include "data/data_manager.h"
#include "framework/log.h"
#include "framework/msg_center.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_manger.h"
#include "platform/core/game_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "ui/ui_game_main.h"

namespace inkpass {

void BtnImgBtnNextBG::start() {
    dmg = DataManager::Instance();
    imgBG = gameObject().getComponent<platform::Image>();
    findUIGameMain(uiGameMain);
    if (!levelManager) {
        if (platform::GameObject* loader = platform::GameObject::find("LevelManager")) {
            levelManager = loader->getComponent<LevelManger>();
        }
        if (!levelManager) {
            Log::W(name() + ", not find LevelManager.", this);
        }
    }
    if (arrow) {
        // In the button's own space, which a resize moves and scales as a whole: the swing
        // keeps its shape wherever the button is laid out.
        startPos = arrow->localPosition();
        moveArrow();
    }
}

void BtnImgBtnNextBG::moveArrow() {
    if (!arrow || !endArrow) {
        return;
    }
    platform::Ref<BtnImgBtnNextBG> self(this);
    // The marker's x in the button's space at its resting scale: the button may still be
    // popping in, and its scale then says nothing about where the arrow should go.
    const platform::Transform* button = arrow->parent();
    const platform::Transform* around = button != nullptr ? button->parent() : nullptr;
    const float endX = around != nullptr ? around->inverseTransformPoint(endArrow->position()).x -
                                               button->localPosition().x
                                         : endArrow->position().x;
    platform::doLocalMoveX(*arrow, endX, moveTime).onComplete([self] {
        BtnImgBtnNextBG* live = self.get();
        if (live == nullptr || !live->arrow) {
            return;
        }
        platform::doLocalMoveX(*live->arrow, live->startPos.x, live->moveTimeBack)
            .onComplete([self] {
                if (BtnImgBtnNextBG* again = self.get()) {
                    again->moveArrow();
                }
            });
    });
}

void BtnImgBtnNextBG::update() {
    blinkStep(waitTime, waitTimeMax, isImageState, imgBG.get(), img1, img2);
}

void BtnImgBtnNextBG::onPointerClick(platform::PointerEventData& /*eventData*/) {
    if (!isClick) {
        return;
    }
    isClick = false;
    SoundManager::PlayEffect("Sounds/nextLevelBtn", false);
    // The pass stored the level after it already (so a quit before this click keeps it): the
    // current index is the next level's, which is also the number of the level just passed.
    MsgCenter<int>::Broadcast(MessageEventType::GameMainClickNextLevelBtn, dmg->CurrentLevel());
    if (uiGameMain) {
        uiGameMain->ResetAllDataAndState();
    }
    if (gameManager) {
        gameManager->resetGameDatas();
    }
    if (levelManager) {
        levelManager->loadNextLevel();
    }
}

void registerBtnImgBtnNextBG(platform::ComponentRegistry& registry) {
    registry.add<BtnImgBtnNextBG>("BtnImgBtnNextBG")
        .field("uiGameMain", &BtnImgBtnNextBG::uiGameMain)
        .field("levelManager", &BtnImgBtnNextBG::levelManager)
        .field("gameManager", &BtnImgBtnNextBG::gameManager)
        .field("img1", &BtnImgBtnNextBG::img1)
        .field("img2", &BtnImgBtnNextBG::img2)
        .field("waitTimeMax", &BtnImgBtnNextBG::waitTimeMax)
        .field("arrow", &BtnImgBtnNextBG::arrow)
        .field("endArrow", &BtnImgBtnNextBG::endArrow)
        .field("moveTime", &BtnImgBtnNextBG::moveTime)
        .field("moveTimeBack", &BtnImgBtnNextBG::moveTimeBack);
}

} // namespace inkpass
