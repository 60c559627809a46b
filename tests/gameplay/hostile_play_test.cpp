// Play as a hostile user or a damaged save would: no pass without drawing, no overflow from a
// stored level past what anyone can reach.
#include "game_fixture.h"

#include "platform/input/input.h"
#include "platform/ui/text.h"

#include <climits>

using gametest::Game;
using platform::Vector2;

// Moves the pointer over all three areas with no button held, then clicks away from them. Neither
// may add to lineInPointCount or send a stroke message.
TEST(HostilePlay, HoveringOverTheAreasWithoutAButtonCountsNothing) {
    Game game;
    const auto areas = game.answerCenters();
    ASSERT_EQ(areas.size(), 3U);
    for (const Vector2& area : areas) { // the mouse wanders over all three, no button down
        platform::Input::queueMouseMove(area);
        // One frame for each move, so that the pointer is seen on each area in turn and not just
        // on the last.
        game.tick();
    }
    EXPECT_EQ(game.gameManager().lineInPointCount, 0);
    // The grid point farthest from its nearest area centre, which keeps the click itself from
    // touching an area.
    const Vector2 elsewhere = game.emptyPoint();
    platform::Input::queueMouseButton(platform::Input::kMouseLeft, true, elsewhere);
    game.tick();
    platform::Input::queueMouseButton(platform::Input::kMouseLeft, false, elsewhere);
    game.tick();
    EXPECT_FALSE(game.gameManager().IsPass()) << "a click is no stroke through three areas";
    EXPECT_EQ(game.gameManager().lineInPointCount, 0);
    EXPECT_EQ(game.count("GameMainDrawLIneComplete"), 0);
    EXPECT_EQ(game.count("GameMainDrawLineFail"), 0) << "nor a stroke at all";
}

// Drives the stroke through mouse events, not the fixture's touch helpers, and expects the same
// completion message.
TEST(HostilePlay, AStrokeThatStartsOnAnAreaCountsItAndAMouseStrokePassesLikeATouch) {
    Game game;
    const auto areas = game.answerCenters();
    ASSERT_EQ(areas.size(), 3U);
    platform::Input::queueMouseMove(areas[0]);
    game.tick();
    platform::Input::queueMouseButton(platform::Input::kMouseLeft, true, areas[0]);
    game.tick();
    // Checked before any movement, so the count can come only from the press.
    EXPECT_EQ(game.gameManager().lineInPointCount, 1) << "the area where the press begins";
    for (int i = 1; i < 3; ++i) {
        // Twenty frames a leg: s = 10 is halfway and s = 20 lands exactly on areas[i], where the
        // next leg starts. The cast to float matters, since 10 / 20 in integers would be 0.
        const int steps = 20;
        for (int s = 1; s <= steps; ++s) {
            platform::Input::queueMouseMove(areas[i - 1] + (areas[i] - areas[i - 1]) *
                                                               (static_cast<float>(s) / steps));
            game.tick();
        }
    }
    platform::Input::queueMouseButton(platform::Input::kMouseLeft, false, areas[2]);
    game.tick();
    EXPECT_EQ(game.count("GameMainDrawLIneComplete"), 1);
}

// The label shows the level plus one. INT_MAX is cut to 999999999 and reads 1000000000, and -7
// becomes 0 and reads 1. The limit itself gives the same label as INT_MAX, so only the warning
// tells the two apart. Without the clamp, adding one to INT_MAX would overflow an int.
TEST(HostilePlay, AStoredLevelPastAnyReachIsClampedWithAWarning) {
    struct Case {
        int stored;
        const char* label;
        bool warned;
    };
    for (const Case c : {Case{INT_MAX, "关卡 1000000000", true}, Case{-7, "关卡 1", true},
                         Case{999'999'999, "关卡 1000000000", false}}) {
        // Opened before the game is built, because the stored level is read and the warning logged
        // during the start.
        platform::LogCapture log;
        Game game(1080, 1920, {{"currentlevel", c.stored}, {"newplayer", 0}});
        ASSERT_TRUE(game.loaded);
        platform::GameObject* labelObject = game.object("TxtLevel");
        ASSERT_NE(labelObject, nullptr);
        auto* label = labelObject->getComponent<platform::Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.label) << c.stored;
        EXPECT_EQ(log.contains("is outside 0..999999999"), c.warned) << c.stored;
    }
}
