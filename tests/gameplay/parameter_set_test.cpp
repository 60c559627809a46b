/*
 * Starts games from the shipped scene, or from copies of it with the ParameterSet object edited or
 * removed, and reads each value back where it ends up: the drawing, the brush colour panel, the
 * log switch or DataManager. The helpers look their component up afresh on each call, so they need
 * a running Game. Together the tests fix the order of precedence: a component starts with its own
 * default, the tuning replaces it once at start, and later edits to the tuning change nothing.
 */
#include "game_fixture.h"

#include "framework/log_out_to_view_manager.h"
#include "gameplay/draw_lines_use_image.h"
#include "gameplay/parameter_set.h"
#include "ui/plane_brush_color.h"

using gametest::Game;
using gametest::GameSetup;
using gametest::sceneCopy;
using Json = nlohmann::ordered_json;

namespace {

inkpass::DrawLinesUseImage& drawing() {
    return testsupport::componentOf<inkpass::DrawLinesUseImage>(
        platform::GameObject::find("ImageBGDrawLine"), "ImageBGDrawLine");
}

inkpass::PlaneBrushColor& panel() {
    // The panel is closed at start, so it is found through the HUD rather than by name.
    platform::Transform* plane =
        testsupport::present(platform::GameObject::find("UIGameMain"), "UIGameMain")
            .transform()
            .find("PlaneBrushColor");
    // The child may be missing, so its address is taken only after the null check; componentOf
    // then gets null together with the path it was looked for under.
    return testsupport::componentOf<inkpass::PlaneBrushColor>(
        plane != nullptr ? &plane->gameObject() : nullptr, "UIGameMain/PlaneBrushColor");
}

inkpass::DataManager& data() {
    return *inkpass::DataManager::Instance();
}

/// The shipped scene with one ParameterSet field set to `value`.
GameSetup withTuning(const std::string& name, const std::string& field, Json value) {
    // The lambda holds references to parameters that end with this call, so the edit has to run
    // before sceneCopy returns. The name keeps the copies of different cases apart, as in
    // tuning_isDebug.
    return GameSetup::withAssets(sceneCopy(
        "tuning_" + name, [&](Json& scene) { testsupport::tuning(scene)[field] = value; }));
}

} // namespace

TEST(ParameterSet, TheShippedSceneHandsOutItsValuesAtStart) {
    Game game;
    ASSERT_TRUE(game.loaded);
    EXPECT_FALSE(inkpass::Log::IsEnableLogOut()) << "no debug lines in the shipped game";
    EXPECT_FALSE(data().IsDebug());
    EXPECT_FALSE(data().isDebugView);
    EXPECT_FLOAT_EQ(drawing().distance, 5.0F) << "the tuning replaces the drawing's own 10";
    EXPECT_FLOAT_EQ(drawing().lineWidth, 10.0F);
    EXPECT_FLOAT_EQ(drawing().offsetX, 0.0F);
    EXPECT_EQ(data().MaxLevel(), 30);
    EXPECT_FLOAT_EQ(panel().WaitTimeAdd(), 0.03F) << "the tuning's pacing replaces the panel's";
    EXPECT_FALSE(inkpass::LogOutToViewManager::Instance()->IsOutLogUI());
    EXPECT_FALSE(game.isShown("LogOutToViewManager/MenuLogView")) << "no log panel";
}

TEST(ParameterSet, EachValueReachesItsComponent) {
    // The check is a function rather than a stored component, because the component it reads does
    // not exist until the case's own game has started.
    struct Case {
        const char* field;
        Json value;
        std::function<void()> check;
    };
    // The distance case also shows that a whole number in the scene, 8, is accepted for a float
    // field.
    const Case cases[] = {
        {"isDebug", true,
         [] {
             EXPECT_TRUE(inkpass::Log::IsEnableLogOut());
             EXPECT_TRUE(data().IsDebug());
         }},
        {"isDebugView", true,
         [] {
             EXPECT_TRUE(data().isDebugView);
             EXPECT_TRUE(inkpass::LogOutToViewManager::Instance()->IsOutLogUI());
             EXPECT_TRUE(platform::GameObject::find("LogOutToViewManager/MenuLogView"));
         }},
        {"maxLevel", 7, [] { EXPECT_EQ(data().MaxLevel(), 7); }},
        {"lineWidth", 14.5, [] { EXPECT_FLOAT_EQ(drawing().lineWidth, 14.5F); }},
        {"offsetX", 0.5, [] { EXPECT_FLOAT_EQ(drawing().offsetX, 0.5F); }},
        {"distance", 8, [] { EXPECT_FLOAT_EQ(drawing().distance, 8.0F); }},
        {"randomCount", 9, [] { EXPECT_EQ(panel().RandomCount(), 9); }},
        {"lastCount", 2, [] { EXPECT_EQ(panel().LastCount(), 2); }},
        {"waitTime", 0.5, [] { EXPECT_FLOAT_EQ(panel().WaitTime(), 0.5F); }},
        {"waitTimeAdd", 0.07, [] { EXPECT_FLOAT_EQ(panel().WaitTimeAdd(), 0.07F); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // A new game per case, gone before the next one starts, so each case differs from the
        // shipped scene in a single field.
        Game game(withTuning(c.field, c.field, c.value));
        ASSERT_TRUE(game.loaded);
        c.check();
    }
}

TEST(ParameterSet, WithoutTuningTheComponentsKeepTheirOwnDefaults) {
    Game game(GameSetup::withAssets(sceneCopy("tuning_none", [](Json& scene) {
        auto& objects = scene["objects"];
        for (auto it = objects.begin(); it != objects.end(); ++it) {
            if ((*it)["name"] == "ParameterSet") {
                // erase invalidates the iterator, so the loop has to stop here and not step on.
                objects.erase(it);
                break;
            }
        }
    })));
    ASSERT_TRUE(game.loaded);
    // These are the values seen when nothing is handed out: 10 instead of the tuning's 5, 0.04
    // instead of 0.03, debug lines on, and 2 levels instead of 30.
    EXPECT_FLOAT_EQ(drawing().distance, 10.0F);
    EXPECT_FLOAT_EQ(panel().WaitTimeAdd(), 0.04F) << "the panel's own pacing";
    EXPECT_TRUE(inkpass::Log::IsEnableLogOut());
    EXPECT_EQ(data().MaxLevel(), 2);
}

TEST(ParameterSet, ValuesAreHandedOutOnceAndAMissingReferenceSkipsItsGroup) {
    // nullptr becomes a JSON null, which leaves the reference to the drawing unset.
    Game game(withTuning("no_line", "line", nullptr));
    ASSERT_TRUE(game.loaded);
    EXPECT_FLOAT_EQ(drawing().distance, 10.0F) << "no drawing reference, no geometry";
    EXPECT_EQ(data().MaxLevel(), 30) << "the other values still arrive";

    auto& tuning = game.component<inkpass::ParameterSet>("ParameterSet");
    tuning.maxLevel = 3;
    tuning.isDebug = true;
    // Even a direct call after the start must not hand the values out again: the limit stays 30
    // although the field now holds 3.
    tuning.updateParameters();
    game.tick(3);
    EXPECT_EQ(data().MaxLevel(), 30) << "a change while the game runs has no effect";
    EXPECT_FALSE(inkpass::Log::IsEnableLogOut());
}

// A rejected value leaves the default of ParameterSet itself, which is still handed out: distance
// ends at 5, not at the drawing's own 10. For maxLevel a truncated 2.5 would also give 2, so there
// the error line is what shows the rejection.
TEST(ParameterSet, AValueOfTheWrongTypeIsOneLineAndTheDefaultStays) {
    const struct {
        const char* field;
        Json value;
        std::function<void()> check;
    } cases[] = {
        {"isDebug", "yes", [] { EXPECT_FALSE(inkpass::Log::IsEnableLogOut()); }},
        {"distance", "far", [] { EXPECT_FLOAT_EQ(drawing().distance, 5.0F); }},
        {"maxLevel", 2.5, [] { EXPECT_EQ(data().MaxLevel(), 2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const GameSetup setup = withTuning(std::string("bad_") + c.field, c.field, c.value);
        // Opened before the game, since the scene is read while the game is constructed.
        platform::LogCapture log;
        Game game(setup);
        ASSERT_TRUE(game.loaded);
        std::vector<std::string> errors;
        for (const auto& line : log.lines()) {
            if (line.severity == platform::LogSeverity::Error &&
                line.text.find("Game.scene.json") != std::string::npos) {
                errors.push_back(line.text);
            }
        }
        // back() on an empty vector is undefined, so the message falls back to an empty text when
        // no error was found.
        ASSERT_EQ(errors.size(), 1U) << (errors.empty() ? "" : errors.back());
        EXPECT_NE(
            errors[0].find(std::string("Scenes/Game.scene.json: ParameterSet: ParameterSet.") +
                           c.field + ": expected"),
            std::string::npos)
            << errors[0];
        c.check();
    }
}
