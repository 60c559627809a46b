/*
 * Gathers the gameplay components' registrations into one call, so that scene files and templates
 * can name them.
 */
#include "gameplay/gameplay_components.h"
#include "gameplay/draw_lines_use_image.h"
#include "gameplay/game_manager.h"
#include "gameplay/game_scene_img.h"
#include "gameplay/image_answers.h"
#include "gameplay/img_answer.h"
#include "gameplay/img_answer_point.h"
#include "gameplay/level_manger.h"
#include "gameplay/parameter_set.h"

namespace inkpass {

// A new gameplay component needs its own call here; a type left out is not registered by this
// function.
void registerGameplayComponents(platform::ComponentRegistry& registry) {
    registerImageAnswers(registry);
    registerImgAnswer(registry);
    registerImgAnswerPoint(registry);
    registerGameSceneImg(registry);
    registerLevelManger(registry);
    registerGameManager(registry);
    registerDrawLinesUseImage(registry);
    registerParameterSet(registry);
}

} // namespace inkpass
