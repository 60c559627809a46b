// What makes a press on the drawing surface a stroke: it starts on the picture, once the level
// on screen is in place, and moves the drag threshold before it lifts. Anything else neither
// passes nor fails: no fail message, no buzz, nothing counted, no line left behind.

#include "game_fixture.h"

#include "gameplay/draw_lines_use_image.h"
#include "platform/ui/event_system.h"

#include <string>
#include <vector>

using gametest::Game;
using platform::Vector2;

namespace {

// The first two places lie on the picture, where a stroke can start. The label is a child of the
// drawing surface and still starts none, and the gap between the buttons lies beside the picture.
enum class Where { Picture, AnswerArea, LevelLabel, BetweenBottomButtons };

// The offsets in `moves` are each measured from the press, not from the move before: {20, 0} then
// {40, 0} ends 40 pixels away, not 60. `name` becomes part of the test's name, so it must be
// unique and may hold no spaces.
struct PressCase {
    const char* name;
    Where where;
    std::vector<Vector2> moves; // from the press, in window pixels, one move a frame each
    Vector2 release;            // from the press
    bool isStroke;
};

Vector2 pressPoint(Game& game, Where where) {
    switch (where) {
    case Where::Picture:
        return game.emptyPoint();
    case Where::AnswerArea:
        return game.answerCenters().front();
    case Where::LevelLabel:
        return game.centre("UIGameMain/ImageBGDrawLine/TxtLevel");
    case Where::BetweenBottomButtons:
        return (game.centre("UIGameMain/BtnBrush") + game.centre("UIGameMain/BtnLight")) * 0.5F;
    }
    // Reached just for a value outside the enum, since the cases above return for each of its
    // names.
    return {};
}

// Counts the line pieces that will outlast the frame. A destroyed object can still be listed among
// the children for a while, so pieces marked for destruction are left out. The scene must be
// loaded, because the surface is used without a null check.
int liveSegments() {
    platform::Transform& surface = platform::GameObject::find("ImageBGDrawLine")->transform();
    int count = 0;
    for (int i = 0; i < surface.childCount(); ++i) {
        const platform::GameObject& child = surface.getChild(i).gameObject();
        count += child.name() == "LineObj" && !child.destroyPending() ? 1 : 0;
    }
    return count;
}

class PressKinds : public ::testing::TestWithParam<PressCase> {};

TEST_P(PressKinds, OnlyAStrokeFailsBuzzesAndCounts) {
    const PressCase& c = GetParam();
    Game game;
    game.wait(1.0F); // the hint button has popped in
    const float threshold = platform::EventSystem::current()->dragThreshold();
    // Several cases are placed right at this limit, such as 9.9 against 10 pixels. With another
    // threshold they would test something else, so the test stops here.
    ASSERT_FLOAT_EQ(threshold, 10.0F) << "the cases below are laid out for 10 pixels";
    const Vector2 at = pressPoint(game, c.where);
    game.press(at);
    for (const Vector2& move : c.moves) {
        // One event and one tick per move, so the drag passes through each point in a frame of its
        // own. The release may lie elsewhere than the last move, which lets the release position
        // alone decide some cases.
        platform::Input::queueTouch(0, platform::TouchPhase::Moved, at + move);
        game.tick();
    }
    game.release(at + c.release);
    game.tick();

    EXPECT_EQ(game.count("GameMainDrawLineFail"), c.isStroke ? 1 : 0);
    EXPECT_EQ(game.vibrations, c.isStroke ? 1 : 0);
    EXPECT_EQ(game.played("Sounds/wrong"), c.isStroke ? 1 : 0);
    EXPECT_EQ(game.count("GameMainDrawLIneComplete"), 0);
    EXPECT_EQ(game.gameManager().lineInPointCount, 0) << "nothing is left counted";
    EXPECT_EQ(game.gameManager().PointID(), inkpass::GameManager::kPointNone);
    EXPECT_FALSE(game.gameManager().IsPointDown());
    EXPECT_EQ(liveSegments(), 0);
}

// The threshold is inclusive: a release at 10 pixels is a stroke, one at 9.9 is not. The wobble
// stays below it, with distances of 5, about 7.8 and 9. Going out to 30 and back to the press
// still counts as a stroke, so it is reaching the threshold on the way that matters, not the
// distance at the lift.
INSTANTIATE_TEST_SUITE_P(
    Gameplay, PressKinds,
    ::testing::Values(
        PressCase{"TapOnThePicture", Where::Picture, {}, {0, 0}, false},
        PressCase{
            "WobbleBelowTheThreshold", Where::Picture, {{4, 3}, {-5, 6}, {9, 0}}, {3, 0}, false},
        PressCase{"ReleaseJustShortOfTheThreshold", Where::Picture, {}, {9.9F, 0}, false},
        PressCase{"TapOnAnAnswerArea", Where::AnswerArea, {}, {0, 0}, false},
        PressCase{"ShortStroke", Where::Picture, {{20, 0}, {40, 0}}, {40, 0}, true},
        PressCase{"OutAndBackToThePress",
                  Where::Picture,
                  {{15, 0}, {30, 0}, {15, 0}, {0, 0}},
                  {0, 0},
                  true},
        PressCase{"ReleaseAtTheThresholdWithoutMoves", Where::Picture, {}, {10, 0}, true},
        PressCase{"StrokeFromAnAnswerArea", Where::AnswerArea, {{20, 0}, {40, 0}}, {40, 0}, true},
        PressCase{"TapOnTheLevelLabel", Where::LevelLabel, {}, {0, 0}, false},
        PressCase{
            "DragFromTheLevelLabel", Where::LevelLabel, {{0, -60}, {0, -200}}, {0, -200}, false},
        PressCase{"TapBetweenTheBottomButtons", Where::BetweenBottomButtons, {}, {0, 0}, false},
        PressCase{"DragBetweenTheBottomButtons",
                  Where::BetweenBottomButtons,
                  {{60, 0}, {60, 40}},
                  {60, 40},
                  false}),
    [](const ::testing::TestParamInfo<PressCase>& param) { return std::string(param.param.name); });

TEST(StrokeStart, ADragFromBesideThePictureThroughEveryAreaNeitherPassesNorCounts) {
    Game game;
    const auto areas = game.answerCenters();
    ASSERT_EQ(areas.size(), 3U);
    // The same three areas would pass the level in a stroke begun on the picture, so the starting
    // point on the label is what makes the difference.
    std::vector<Vector2> path{game.centre("UIGameMain/ImageBGDrawLine/TxtLevel")};
    path.insert(path.end(), areas.begin(), areas.end());
    game.stroke(path);
    EXPECT_EQ(game.count("GameMainDrawLIneComplete"), 0);
    EXPECT_EQ(game.count("GameMainDrawLineFail"), 0);
    EXPECT_EQ(game.gameManager().lineInPointCount, 0);
    game.passLevel();
    EXPECT_EQ(game.count("GameMainDrawLIneComplete"), 1) << "the next stroke on it plays";
}

/// Presses and lifts touch 0 twice on `at` within one frame, or in frames of their own.
void doubleTap(Game& game, Vector2 at, bool oneFrame) {
    // In one frame, the four events pile up and the last tick handles them together. Otherwise
    // each event gets a tick of its own, and the last one adds a spare frame.
    for (int i = 0; i < 2; ++i) {
        platform::Input::queueTouch(0, platform::TouchPhase::Began, at);
        if (!oneFrame) {
            game.tick();
        }
        platform::Input::queueTouch(0, platform::TouchPhase::Ended, at);
        if (!oneFrame) {
            game.tick();
        }
    }
    game.tick();
}

class DoubleTapOnNext : public ::testing::TestWithParam<bool> {};

TEST_P(DoubleTapOnNext, MovesOnOnceAndFailsNothingOnTheNewLevel) {
    Game game;
    game.passLevel();
    game.wait(1.0F);
    doubleTap(game, game.centre("UIGameMain/BtnNext"), GetParam());
    game.wait(0.5F);
    EXPECT_EQ(game.count("GameMainClickNextLevelBtn"), 1);
    // Exactly two loads: set 1 at the start and set 2 after the tap. A second tap taken as another
    // "next" would add a third entry.
    EXPECT_EQ(game.levelSets, (std::vector<int>{1, 2}));
    EXPECT_EQ(game.count("GameMainDrawLineFail"), 0);
    EXPECT_EQ(game.vibrations, 0);
    EXPECT_EQ(game.gameManager().lineInPointCount, 0);
    game.passLevel();
    EXPECT_EQ(game.count("GameMainDrawLIneComplete"), 2) << "the new level plays as usual";
}

INSTANTIATE_TEST_SUITE_P(Gameplay, DoubleTapOnNext, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? std::string("WithinOneFrame")
                                                : std::string("InFramesOfTheirOwn");
                         });

TEST(StrokeStart, APressInTheFrameTheNextLevelComesInStartsNoStroke) {
    Game game;
    game.passLevel();
    game.wait(1.0F);
    const Vector2 next = game.centre("UIGameMain/BtnNext");
    const Vector2 area = game.answerCenters().front(); // the old level's, under the new one's
    // Three events go into one frame: a full tap on the next button, then a new press that stays
    // down. The level changes between the tap and the press, before a frame has passed for the new
    // one.
    platform::Input::queueTouch(0, platform::TouchPhase::Began, next);
    platform::Input::queueTouch(0, platform::TouchPhase::Ended, next);
    platform::Input::queueTouch(0, platform::TouchPhase::Began, area);
    game.tick();
    EXPECT_EQ(game.count("GameMainClickNextLevelBtn"), 1);
    EXPECT_FALSE(game.gameManager().IsPointDown()) << "the press belongs to no level";
    EXPECT_EQ(game.gameManager().lineInPointCount, 0);
    // The 80 pixels are well past the drag threshold, so this would end as a failed stroke if the
    // press had been accepted.
    game.moveTo(area, area + Vector2{80, 0});
    game.release(area + Vector2{80, 0});
    EXPECT_EQ(game.count("GameMainDrawLineFail"), 0);
    EXPECT_EQ(liveSegments(), 0);
}

TEST(StrokeStart, AStrokeStillOpenWhenTheLevelChangesIsDropped) {
    Game game;
    game.passLevel();
    game.wait(1.0F);
    // The mouse holds a stroke on the passed picture while a finger taps next.
    const Vector2 from = game.emptyPoint();
    // The mouse acts as a second pointer, leaving the touch free to tap the button while the
    // stroke is held.
    platform::Input::queueMouseButton(platform::Input::kMouseLeft, true, from);
    game.tick();
    // Moves 10 to 50 pixels away over five frames, which takes the press past the drag threshold
    // and makes it a real stroke. The assertion below confirms that it is open before the level
    // changes.
    for (int i = 1; i <= 5; ++i) {
        platform::Input::queueMouseMove(from + Vector2{10.0F * static_cast<float>(i), 0});
        game.tick();
    }
    ASSERT_TRUE(game.gameManager().IsPointDown());
    game.tap("UIGameMain/BtnNext");
    EXPECT_EQ(game.count("GameMainClickNextLevelBtn"), 1);
    EXPECT_FALSE(game.gameManager().IsPointDown());
    game.tick();
    EXPECT_EQ(liveSegments(), 0) << "its line went with the old level";
    // The button is still held, so the old pointer moves and lifts over the new level. Neither may
    // draw there or count as a try.
    platform::Input::queueMouseMove(from + Vector2{120, 0});
    game.tick();
    platform::Input::queueMouseButton(platform::Input::kMouseLeft, false, from + Vector2{120, 0});
    game.tick();
    EXPECT_EQ(game.count("GameMainDrawLineFail"), 0) << "the lift fails nothing on the new level";
    EXPECT_EQ(liveSegments(), 0);
}

} // namespace
