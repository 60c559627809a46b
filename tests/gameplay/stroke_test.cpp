// The stroke path as the player sees it: what is drawn where, what is counted, what is reset
// at the lift, and what the services hear.

#include "game_fixture.h"

#include "gameplay/draw_lines_use_image.h"
#include "platform/render/renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_renderer.h"
#include "ui/ui_game_main.h"

#include <memory>

using gametest::Game;
using platform::Vector2;

namespace {

// Returns the point `by` farther from `from` than p is, on the same ray: away({10, 0}, {0, 0}, 5)
// gives {15, 0}. Applied to two answer centres, it gives a start outside the first one, from which
// a straight path crosses both.
Vector2 away(Vector2 p, Vector2 from, float by) {
    Vector2 d = p - from;
    return from + d.normalized() * (d.magnitude() + by);
}

// Looked up by name on each call, so nothing is kept from one test's Game to the next. A Game has
// to be running, because the result is dereferenced at once.
platform::Transform& surface() {
    return platform::GameObject::find("ImageBGDrawLine")->transform();
}

inkpass::DrawLinesUseImage& drawing() {
    return *surface().gameObject().getComponent<inkpass::DrawLinesUseImage>();
}

/// The segments of the stroke in progress.
std::vector<platform::RectTransform*> segments() {
    std::vector<platform::RectTransform*> out;
    platform::Transform& s = surface();
    for (int i = 0; i < s.childCount(); ++i) {
        platform::GameObject& child = s.getChild(i).gameObject();
        // An object marked for destruction can still be a child for a while, so it is left out
        // here.
        if (child.name() == "LineObj" && !child.destroyPending()) {
            out.push_back(static_cast<platform::RectTransform*>(&child.transform()));
        }
    }
    return out;
}

float drawnLength() {
    float sum = 0;
    for (platform::RectTransform* rt : segments()) {
        sum += rt->sizeDelta().x;
    }
    return sum;
}

/// Draws the running game offscreen and keeps the pixels.
struct Snapshot {
    // The pixels are a copy taken here, so a later change on screen needs a new Snapshot. The size
    // must be that of the window for at() to accept pointer positions.
    explicit Snapshot(int width, int height) : w(width), h(height) {
        auto renderer = platform::Renderer::create({platform::RenderMode::Headless, w, h});
        platform::UiRenderer ui;
        renderer->beginFrame(platform::Color::black());
        ui.drawScene(*renderer, platform::Engine::current().scene());
        renderer->endFrame();
        pixels = renderer->readPixels();
    }
    /// Origin bottom left, like the pointer.
    [[nodiscard]] platform::Color32 at(Vector2 p) const {
        // Rows are stored from the top, so y is flipped: in a 540x1010 picture the point (10, 0)
        // lies in row 1009, at index 1009 * 540 + 10 = 544870. The point must lie inside the
        // picture.
        const int x = static_cast<int>(p.x);
        const int y = static_cast<int>(p.y);
        return pixels[static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) +
                      static_cast<std::size_t>(x)];
    }
    int w;
    int h;
    std::vector<platform::Color32> pixels;
};

/// The default brush's red ink, its pencil grain letting a little of the picture through.
bool isStrokeRed(platform::Color32 c) {
    // White fails on green and blue, and black fails on red, so neither passes for ink.
    return c.r > 200 && c.g < 110 && c.b < 110;
}

/// Counts the analytics and tracking lines of one kind of report.
struct ServiceLog {
    ServiceLog() {
        // The callback writes through `this`, so the log must stay at the address where it was
        // built.
        m_observer = platform::Trace::addObserver([this](const platform::Trace::Fields& line) {
            const std::string kind = line.value("kind", "");
            if (kind == "analytics" && line.value("name", "") == "level" && line.contains("data") &&
                line["data"].contains("linetime")) {
                ++lineTimes;
            } else if (kind == "tracking" && line.value("op", "") == "duration") {
                ++durations;
            }
        });
    }
    int lineTimes = 0;
    int durations = 0;

private:
    // Declared after the counters, so it is destroyed before them.
    platform::Connection m_observer;
};

} // namespace

// The play column is 540 wide (a 540x960 column over the 50-point banner), from the start or
// after a resize: one pixel is two canvas units, so a 100-pixel drag draws 200 units of line,
// and the line lies under the finger.
class StrokeOnAHalfWidthWindow : public ::testing::TestWithParam<bool> {};

TEST_P(StrokeOnAHalfWidthWindow, TheLineLiesUnderTheFingerAndGoesAtTheLift) {
    const bool resized = GetParam();
    Game game(resized ? 1080 : 540, resized ? 2010 : 1010);
    if (resized) {
        // Shrinks a window that started at twice the size; the tick gives the layout a frame to
        // follow before any position is read.
        platform::Screen::setSize(540, 1010);
        game.tick();
    }
    const float distance = drawing().distance;
    const Vector2 from = game.emptyPoint() - Vector2{50, 0};
    const Vector2 to = from + Vector2{100, 0};
    game.press(from);
    game.moveTo(from, to, 4.0F);

    // Counts: k accepted points make k + 1 segments, the last one still of zero size.
    const auto drawn = segments();
    ASSERT_GE(drawn.size(), 3U);
    EXPECT_EQ(drawn.back()->sizeDelta().x, 0.0F);
    // 100 pixels are 200 units. The last accepted point may trail the finger by up to `distance`,
    // so the drawn length may fall that far short but may not exceed the path.
    EXPECT_GT(drawnLength(), 200.0F - distance - 0.01F);
    EXPECT_LE(drawnLength(), 200.0F + 0.01F);
    const platform::Vector3 start = drawn.front()->position();
    EXPECT_NEAR(start.x, from.x, 1.0F);
    EXPECT_NEAR(start.y, from.y, 1.0F);

    // Pixels: red along the path, not above or below it.
    const Snapshot during(540, 1010);
    for (float f : {0.2F, 0.5F, 0.7F}) {
        const Vector2 on = from + (to - from) * f;
        EXPECT_TRUE(isStrokeRed(during.at(on))) << "at " << on.x << ", " << on.y;
        // Five pixels thick means 2.5 on either side of the path, so 8 pixels above it is outside
        // the line.
        EXPECT_FALSE(isStrokeRed(during.at(on + Vector2{0, 8}))) << "5 pixels thick";
    }

    game.release(to);
    game.tick();
    EXPECT_TRUE(segments().empty());
    const Snapshot after(540, 1010);
    EXPECT_FALSE(isStrokeRed(after.at(from + (to - from) * 0.5F)));
}

INSTANTIATE_TEST_SUITE_P(Gameplay, StrokeOnAHalfWidthWindow, ::testing::Values(false, true),
                         [](const auto& row) { return row.param ? "Resized" : "FromTheStart"; });

TEST(Stroke, APointIsAcceptedOnlyBeyondTheDistance) {
    Game game(1080, 2010); // a 1080x1920 column over the 90-point banner: a pixel is a unit
    drawing().distance = 10.0F;
    const Vector2 p = game.emptyPoint();
    game.press(p);
    EXPECT_EQ(segments().size(), 1U) << "the press makes the first, empty segment";
    const Vector2 first = p + Vector2{30, 0}; // past the drag threshold: one point
    game.moveTo(p, first, 30.0F);
    ASSERT_EQ(segments().size(), 2U);
    game.moveTo(first, first + Vector2{10, 0}, 10.0F);
    EXPECT_EQ(segments().size(), 2U) << "exactly the distance is not enough";
    for (int i = 0; i < 6; ++i) { // back and forth inside the radius
        // Each target is sqrt(8 * 8 + 3 * 3), about 8.5, from the last accepted point, while
        // neighbouring targets are 16 apart. Nothing may be added, so the distance has to be
        // measured from the accepted point and not from the finger's previous position.
        game.moveTo(first, first + Vector2{i % 2 == 0 ? -8.0F : 8.0F, 3}, 20.0F);
    }
    EXPECT_EQ(segments().size(), 2U);
    game.moveTo(first, first + Vector2{10.5F, 0}, 20.0F);
    EXPECT_EQ(segments().size(), 3U);
    game.release(first);
}

TEST(Stroke, DownDragAndUpResetTheIdleTimerAndTheLiftEndsBrushAndSound) {
    Game game;
    auto& data = *inkpass::DataManager::Instance();
    auto& brush = *drawing().imgBrush;
    const Vector2 p = game.emptyPoint();
    const Vector2 q = p + Vector2{60, 0};

    // Raised before each event so that a reset shows. The bound is 0.1 rather than zero because
    // the timer may already be running again when it is read.
    data.sleepWaitTime = 10.0F;
    game.press(p);
    EXPECT_LT(data.sleepWaitTime, 0.1F) << "down";
    EXPECT_TRUE(brush.gameObject().activeInHierarchy());

    data.sleepWaitTime = 10.0F;
    game.moveTo(p, q, 60.0F);
    EXPECT_LT(data.sleepWaitTime, 0.1F) << "drag";
    EXPECT_TRUE(Game::effectPlaying("Sounds/DrawLine")) << "an accepted point plays the sound";
    EXPECT_NEAR(brush.transform().position().x, q.x, 1.0F) << "the brush follows the finger";

    data.sleepWaitTime = 10.0F;
    game.release(q);
    EXPECT_LT(data.sleepWaitTime, 0.1F) << "up";
    EXPECT_FALSE(Game::effectPlaying("Sounds/DrawLine"));
    EXPECT_FALSE(brush.gameObject().activeInHierarchy());
}

TEST(Stroke, AFailedStrokeClearsTheCountedAreasForTheNext) {
    Game game;
    const auto areas = game.answerCenters();
    ASSERT_EQ(areas.size(), 3U);
    // Comes in from 150 outside the first area and ends on the second: two of the three, so the
    // lift fails.
    game.stroke({away(areas[0], areas[1], 150), areas[0], areas[1]});
    EXPECT_EQ(game.count("GameMainDrawLineFail"), 1);
    game.stroke({away(areas[0], areas[1], 150), areas[0], areas[1], areas[2]});
    EXPECT_EQ(game.count("GameMainDrawLIneComplete"), 1) << "the first two count again";
}

TEST(Stroke, ATestThatThrowsStillClearsTheCountedAreas) {
    Game game;
    const auto areas = game.answerCenters();
    ASSERT_EQ(areas.size(), 3U);
    auto& manager = game.gameManager();
    const auto hud = manager.uiGameMain;
    manager.uiGameMain.reset(); // the fail feedback cannot show: endLineTest throws
    platform::LogCapture log;
    game.stroke({away(areas[0], areas[1], 150), areas[0], areas[1]});
    // One logged exception proves that the throw happened and was caught. Without this check the
    // test could pass as a mere repeat of the ordinary failure.
    EXPECT_EQ(log.count(platform::LogSeverity::Exception), 1);
    manager.uiGameMain = hud;
    game.stroke({away(areas[0], areas[1], 150), areas[0], areas[1], areas[2]});
    EXPECT_EQ(game.count("GameMainDrawLIneComplete"), 1);
}

TEST(Stroke, ASecondFingerNeitherDrawsNorCounts) {
    Game game;
    const auto areas = game.answerCenters();
    ASSERT_EQ(areas.size(), 3U);
    const Vector2 start = game.emptyPoint();
    const Vector2 rest = start + Vector2{40, 0};
    game.press(start); // finger 0 holds the stroke
    game.moveTo(start, rest);
    const std::size_t drawnByFirst = segments().size();
    // This path visits all three areas, so it would complete the level if finger 1 counted.
    const std::vector<Vector2> path{away(areas[0], areas[1], 150), areas[0], areas[1], areas[2]};
    platform::Input::queueTouch(1, platform::TouchPhase::Began, path.front());
    game.tick();
    for (std::size_t i = 1; i < path.size(); ++i) {
        const int steps = 20;
        for (int s = 1; s <= steps; ++s) {
            // t runs from 0.05 to 1, so the last step of each leg lands on the next point. The
            // tick after each step gives every sample a frame of its own.
            const float t = static_cast<float>(s) / steps;
            platform::Input::queueTouch(1, platform::TouchPhase::Moved,
                                        path[i - 1] + (path[i] - path[i - 1]) * t);
            game.tick();
        }
    }
    platform::Input::queueTouch(1, platform::TouchPhase::Ended, path.back());
    game.tick();
    EXPECT_EQ(segments().size(), drawnByFirst) << "only finger 0 drew";
    game.release(rest);
    EXPECT_EQ(game.count("GameMainDrawLIneComplete"), 0);
    // The lift of finger 0 judges its own short line on the empty spot: one failure, and no second
    // verdict for the other finger.
    EXPECT_EQ(game.count("GameMainDrawLineFail"), 1);
}

TEST(Stroke, APassHidesTheAnswersThatTheHintShowed) {
    Game game;
    game.scenePicture().ShowAnswers();
    platform::Transform* group = game.scenePicture().GoAnswers().get();
    ASSERT_NE(group, nullptr);
    // Without this check the last one would also hold if the hint had never shown anything.
    ASSERT_TRUE(group->getChild(0).getChild(0).gameObject().activeInHierarchy());
    const auto areas = game.answerCenters();
    game.stroke({away(areas[0], areas[1], 150), areas[0], areas[1], areas[2]});
    EXPECT_EQ(game.count("GameMainDrawLIneComplete"), 1);
    EXPECT_FALSE(group->gameObject().activeInHierarchy());
}

TEST(Stroke, TheExitReportsThePlayTimeToBothServices) {
    Game game;
    // Built after the game, so reports made during start-up are not counted.
    ServiceLog services;
    game.wait(1.0F);
    game.pressKey(platform::KeyCode::Escape);
    game.pressKey(platform::KeyCode::Escape);
    ASSERT_TRUE(platform::Application::isQuitRequested());
    // The request belongs to the application and not to this Game, so it is cleared before a later
    // test can see it.
    platform::Application::clearQuitRequest();
    EXPECT_EQ(services.lineTimes, 1);
    EXPECT_EQ(services.durations, 1);
}

TEST(Stroke, QuittingReportsTheScreenTimeWithoutMakingNewObjects) {
    Game game;
    ServiceLog services;
    game.quit();
    EXPECT_EQ(platform::Engine::current().scene().rootCount(), 0)
        << "nothing was created while the game quit";
    // The exact number is left open, as both callbacks may report, but the durations must match
    // the line times in number.
    EXPECT_GE(services.lineTimes, 1) << "the screen's disable and destroy still report";
    EXPECT_EQ(services.durations, services.lineTimes);
}
