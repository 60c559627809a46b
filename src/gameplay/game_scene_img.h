#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <memory>

namespace platform {
class ComponentRegistry;
class Image;
class Sprite;
class Template;
class Transform;
} // namespace platform

namespace inkpass {

/// The scene picture: the bottom picture (played on), the top picture (shown once passed) and
/// the level's answer group. Its three fixed children come first; the answer group is attached
/// after them, at index 3.
class GameSceneImg : public platform::Behaviour {
public:
    static constexpr int kAnswerGroupIndex = 3;

    platform::Ref<platform::Image> imgBG; // bottom picture ("-1")
    platform::Ref<platform::Image> img;   // top picture ("-2")
    platform::Ref<platform::Transform> goAnswers;

    [[nodiscard]] platform::Ref<platform::Transform> GoAnswers() const { return goAnswers; }
    void GoAnswers(platform::Ref<platform::Transform> value) { goAnswers = value; }

    void SetImageBG(std::shared_ptr<platform::Sprite> sprite);
    void SetImage(std::shared_ptr<platform::Sprite> sprite);
    void SetImageBG_obj(const platform::Template& source);
    void SetImage_obj(const platform::Template& source);

    void ShowImage();
    /// Shows every answer's hint marker (child 0), last answer first.
    void ShowAnswers();
    /// Hides the whole answer group, when one has been set.
    void HideAnswers();
    /// Clears the entered flag of every answer so the next stroke counts them again.
    void ResetAnswersState();
    /// Takes the previous level out: answer groups past the fixed children, template copies
    /// under both pictures; shows the bottom picture and hides the top one.
    void ResetAllDataAndState();
    /// The previous level's answer group is still waiting to go (the rest of the frame in which
    /// the next level came in): the picture belongs to no level yet.
    [[nodiscard]] bool IsSwapping() const;

private:
    /// goAnswers, or the child at index 3 (then remembered); null when there is none.
    platform::Transform* answerGroup();
};

/// Scene-file fields of GameSceneImg: imgBG, img.
void registerGameSceneImg(platform::ComponentRegistry& registry);

} // namespace inkpass
