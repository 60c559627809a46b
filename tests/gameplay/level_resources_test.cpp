// Every level's pictures and answer template load through the engine the way the level
// loader asks for them, and the template has the hierarchy the game reaches into.
#include "game_components.h"
#include "gameplay/img_answer.h"
#include "gameplay/img_answer_point.h"
#include "platform/core/core.h"
#include "platform/registry/component_registry.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/resources/engine_components.h"
#include "platform/resources/resources.h"
#include "platform/resources/template.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

using namespace platform;

// Runs once per level number. The asset root and both sets of component types have to be in place
// before the test body loads and instantiates a template.
class LevelResources : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        Resources::setRoot(INKPASS_TEST_ASSETS);
        registerEngineComponents(Resources::components());
        inkpass::registerGameComponents(Resources::components());
    }
};

TEST_P(LevelResources, LoadByTheLoadersPathsWithTheAnswerHierarchy) {
    const std::string n = std::to_string(GetParam());
    // For level 7 this asks for Levels/Vellum_Level7-1 and Levels/Vellum_Level7-2, and further
    // down for Levels/ImageAnswers7.
    for (const char* suffix : {"-1", "-2"}) {
        const auto picture = Resources::loadSprite("Levels/Vellum_Level" + n + suffix);
        ASSERT_NE(picture, nullptr) << n << suffix;
        ASSERT_NE(picture->texture(), nullptr);
        EXPECT_EQ(picture->texture()->width(), 1080);
        EXPECT_EQ(picture->texture()->height(), 1080);
        EXPECT_EQ(Resources::loadTemplate("Levels/Vellum_Level" + n + suffix), nullptr)
            << "a picture is not a template";
    }
    const auto source = Resources::loadTemplate("Levels/ImageAnswers" + n);
    ASSERT_NE(source, nullptr);

    // Quiet mode is static state that would outlast this test, so it is switched back below. No
    // ASSERT stands between the two calls that could return early and leave it on.
    Debug::setQuiet(true);
    LogCapture log;
    Engine engine;
    // Takes the engine, so it is declared after it and destroyed before it.
    TweenManager tweens(engine);
    GameObject& group = Resources::instantiate(*source);
    engine.tick(0.016F);
    Debug::setQuiet(false);
    // Without a game around, each hit area only says that it found no GameManager.
    for (const auto& line : log.lines()) {
        // A line passes when it is Info or names the missing GameManager. ADD_FAILURE does not end
        // the test, so one run reports each of the other lines.
        if (line.severity != LogSeverity::Info &&
            line.text.find("没有找到GameManager") == std::string::npos) {
            ADD_FAILURE() << line.text;
        }
    }

    ASSERT_EQ(group.transform().childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        Transform& answer = group.transform().getChild(i);
        // The order of the children matters: child 0 is the hint marker, child 1 the hit area.
        // Further children are allowed.
        ASSERT_GE(answer.childCount(), 2);
        GameObject& marker = answer.getChild(0).gameObject();
        EXPECT_FALSE(marker.activeSelf()) << "the hint marker starts hidden";
        EXPECT_NE(marker.getComponent<inkpass::ImgAnswerPoint>(), nullptr);
        GameObject& area = answer.getChild(1).gameObject();
        EXPECT_NE(area.getComponent<inkpass::ImgAnswer>(), nullptr);
        auto* image = area.getComponent<Image>();
        ASSERT_NE(image, nullptr);
        // An alpha of 0 hides the image while raycastTarget keeps it open to pointer hits.
        EXPECT_TRUE(image->raycastTarget());
        EXPECT_EQ(image->color().a, 0.0F) << "the hit area is invisible";
        auto* rect = dynamic_cast<RectTransform*>(&area.transform());
        ASSERT_NE(rect, nullptr);
        EXPECT_GE(rect->sizeDelta().x, 110.0F);
        EXPECT_GE(rect->sizeDelta().y, 110.0F);
    }
}

// Range leaves out its end, so this covers levels 1 to 30.
INSTANTIATE_TEST_SUITE_P(AllLevels, LevelResources, ::testing::Range(1, 31));
