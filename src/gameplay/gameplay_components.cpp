#include "gameplay/gameplay_components.h"

#include "gameplay/draw_lines_use_image.h"
#include "gameplay/game_manager.h"
#include "gameplay/game_scene_img.h"
#include "gameplay/image_answers.h"
#include "gameplay/img_answer.h"
#include "gameplay/img_answer_point.h"
#include "gameplay/level_manger.h"
#include "gameplay/parameter_set.h"
#include "platform/resources/component_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/particle_effect.h"
#include "ui/ui_game_main.h"

namespace inkpass {

void registerGameplayComponents(platform::ComponentRegistry& registry) {
    registry.add<ImageAnswers>("ImageAnswers");
    registry.add<ImgAnswer>("ImgAnswer").field("gmg", &ImgAnswer::setGmg);
    registry.add<ImgAnswerPoint>("ImgAnswerPoint")
        .field("rotateTime", &ImgAnswerPoint::setRotateTime)
        .field("rotateAngle", &ImgAnswerPoint::setRotateAngle);
    registry.add<GameSceneImg>("GameSceneImg")
        .field("imgBG", &GameSceneImg::setImgBG)
        .field("img", &GameSceneImg::setImg);
    registry.add<LevelManger>("LevelManger")
        .field("gameSceneImage", &LevelManger::setGameSceneImage)
        .field("nameImageFornt", &LevelManger::setNameImageFornt)
        .field("nameAnswerFornt", &LevelManger::setNameAnswerFornt);
    registry.add<GameManager>("GameManager")
        .field("uiGameMain", &GameManager::setUiGameMain)
        .field("particlePassLevel", &GameManager::setParticlePassLevel);
    registry.add<DrawLinesUseImage>("DrawLinesUseImage")
        .field("lineColor", &DrawLinesUseImage::setLineColor)
        .field("lineWidth", &DrawLinesUseImage::setLineWidth)
        .field("offsetX", &DrawLinesUseImage::setOffsetX)
        .field("distance", &DrawLinesUseImage::setDistance)
        .field("imgBrush", &DrawLinesUseImage::setImgBrush)
        .field("gameSceneImage", &DrawLinesUseImage::setGameSceneImage)
        .field("gm", &DrawLinesUseImage::setGm);
    registry.add<ParameterSet>("ParameterSet")
        .field("isDebug", &ParameterSet::setIsDebug)
        .field("isDebugView", &ParameterSet::setIsDebugView)
        .field("maxLevel", &ParameterSet::setMaxLevel)
        .field("lineWidth", &ParameterSet::setLineWidth)
        .field("offsetX", &ParameterSet::setOffsetX)
        .field("distance", &ParameterSet::setDistance)
        .field("randomCount", &ParameterSet::setRandomCount)
        .field("lastCount", &ParameterSet::setLastCount)
        .field("waitTime", &ParameterSet::setWaitTime)
        .field("waitTimeAdd", &ParameterSet::setWaitTimeAdd)
        .field("line", &ParameterSet::setLine)
        .field("uiGameMain", &ParameterSet::setUiGameMain);
}

} // namespace inkpass
