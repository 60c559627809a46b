/*
 * Puts a level's pictures and answer group into the scene picture and clears them out again. A
 * picture arrives either as a sprite or as a template copy parented under the image, and
 * ResetAllDataAndState clears the copies before the next set is loaded. The answer methods share
 * goAnswers and rely on a fixed layout: in each answer, child 0 is the hint marker and child 1 the
 * hit area.
 */
#include "gameplay/game_scene_img.h"
#include "platform/registry/component_registry.h"

#include "framework/extentions.h"
#include "gameplay/img_answer.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/resources/resources.h"
#include "platform/ui/image.h"

namespace inkpass {
namespace {

// Walks from the last child down to `from`, so a child that leaves the list at once cannot shift
// the indices still to be visited.
void destroyChildren(platform::Transform& parent, int from) {
    for (int i = parent.childCount() - 1; i >= from; --i) {
        platform::destroy(&parent.getChild(i).gameObject());
    }
}

} // namespace

void GameSceneImg::SetImageBG(std::shared_ptr<platform::Sprite> sprite) {
    imgBG->setSprite(std::move(sprite));
}

void GameSceneImg::SetImage(std::shared_ptr<platform::Sprite> sprite) {
    img->setSprite(std::move(sprite));
}

// The sprite is cleared so that only the template copy shows. The copy hangs under the picture's
// transform, where ResetAllDataAndState finds it.
void GameSceneImg::SetImageBG_obj(const platform::Template& source) {
    imgBG->setSprite(nullptr);
    platform::Resources::instantiate(source, &imgBG->transform());
}

void GameSceneImg::SetImage_obj(const platform::Template& source) {
    img->setSprite(nullptr);
    platform::Resources::instantiate(source, &img->transform());
}

void GameSceneImg::ShowImage() {
    Extentions::SetActive(*img, true);
    Extentions::SetActive(*imgBG, false);
}

platform::Transform* GameSceneImg::answerGroup() {
    if (!goAnswers && transform().childCount() > kAnswerGroupIndex) {
        goAnswers = &transform().getChild(kAnswerGroupIndex);
    }
    return goAnswers.get();
}

void GameSceneImg::ShowAnswers() {
    platform::Transform* group = answerGroup();
    if (group == nullptr) {
        return;
    }
    for (int i = group->childCount() - 1; i >= 0; --i) {
        group->getChild(i).getChild(0).gameObject().setActive(true);
    }
}

void GameSceneImg::HideAnswers() {
    if (goAnswers) {
        goAnswers->gameObject().setActive(false);
    }
}

void GameSceneImg::ResetAnswersState() {
    platform::Transform* group = answerGroup();
    if (group == nullptr) {
        return;
    }
    for (int i = group->childCount() - 1; i >= 0; --i) {
        platform::Transform& area = group->getChild(i).getChild(1);
        if (auto* answer = area.gameObject().getComponent<ImgAnswer>()) {
            answer->isPointerEnter = false;
        } else {
            // Answers with a higher index have already been cleared when this is thrown; those
            // with a lower index keep their flag.
            throw platform::NullReferenceError("answer " + group->getChild(i).name() +
                                               " has no ImgAnswer on its hit area");
        }
    }
}

void GameSceneImg::ResetAllDataAndState() {
    // The three fixed children stay: with five children, indices 4 and 3 go, and 0 to 2 remain.
    if (transform().childCount() > kAnswerGroupIndex) {
        destroyChildren(transform(), kAnswerGroupIndex);
    }
    Extentions::SetActive(*img, false);
    destroyChildren(img->transform(), 0);
    Extentions::SetActive(*imgBG, true);
    destroyChildren(imgBG->transform(), 0);
}

// One pending child is enough, even when the new group is already attached behind it.
bool GameSceneImg::IsSwapping() const {
    const platform::Transform& self = transform();
    for (int i = kAnswerGroupIndex; i < self.childCount(); ++i) {
        if (self.getChild(i).gameObject().destroyPending()) {
            return true;
        }
    }
    return false;
}

void registerGameSceneImg(platform::ComponentRegistry& registry) {
    registry.add<GameSceneImg>("GameSceneImg")
        .field("imgBG", &GameSceneImg::imgBG)
        .field("img", &GameSceneImg::img);
}

} // namespace inkpass
