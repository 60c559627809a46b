/*
 * Drives three camera components through scripted frames and checks where the camera ends up or
 * how much it shows. Each test builds a World first, then the objects, then ticks, because
 * components start and move inside a tick. The follow tests set or know the fixed step, so one
 * tick covers a predictable share of the way; the mouse test queues input before the tick that
 * reads it. The fit tests get their aspect ratio from the window size passed to the World.
 */
#include "tools/follow_camera.h"
#include "tools/game_ui_camera.h"
#include "tools/mouse_controller_camera.h"

#include "platform/render/camera.h"
#include "tools_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using inkpass::FollowCamera;
using inkpass::GameUICamera;
using inkpass::MouseControllerCamera;
using platform::Vector3;

void expectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3F) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct Chase {
    // The parameter is unused, but it makes the caller build a World before any object is created.
    // The car is tagged and placed before the follower is added, so the target is ready at (10, 0,
    // 0) whenever the follower first looks for it. The pointers do not own the objects.
    explicit Chase(toolstest::World& world) {
        car = &platform::GameObject::create("Car");
        car->setTag(FollowCamera::kTargetTag);
        car->transform().setPosition({10, 0, 0});
        camera = &platform::GameObject::create("ChaseCamera");
        follow = &camera->addComponent<FollowCamera>();
        (void)world;
    }
    platform::GameObject* car;
    platform::GameObject* camera;
    FollowCamera* follow;
};

TEST(FollowCamera, ClosesStepTimesMoveTimeOfTheWayEachFixedStep) {
    const struct {
        float fixedStep;
        float fraction; // of the remaining way covered by one step
    } cases[] = {{0.02F, 0.06F}, {0.1F, 0.3F}, {1.0F / 3.0F, 1.0F}, {0.5F, 1.0F}};
    // The share is the step times 3, capped at one: 0.02 x 3 = 0.06 and 0.1 x 3 = 0.3, while 0.5 x
    // 3 = 1.5 becomes 1, so a long step lands on the wanted place instead of overshooting it.
    for (const auto& c : cases) {
        toolstest::World world;
        world.engine.setFixedDeltaTime(c.fixedStep);
        Chase chase(world);
        world.engine.tick(0); // start: the offset and the wanted place, the camera not moved
        const Vector3 wanted{10, 3.35F, -7.33F};
        expectNear(chase.follow->tempPos, wanted);
        expectNear(chase.camera->transform().position(), {0, 0, 0});
        world.engine.tick(c.fixedStep); // one fixed step
        // The camera starts at the origin, so the share of the way is also the share of the wanted
        // position: for 0.06 about (0.6, 0.201, -0.44).
        expectNear(chase.camera->transform().position(), wanted * c.fraction, 1e-3F);
        // Turned to look at the point 4 above the car.
        const Vector3 look =
            (Vector3{10, 4, 0} - chase.camera->transform().position()).normalized();
        expectNear(chase.camera->transform().forward(), look);
    }
}

// The first tick takes the offset while the car still faces +z. With isDebug set it is worked out
// again after the turn; without it the starting value stays, and the camera does not swing round
// behind the car.
TEST(FollowCamera, TheOffsetTurnsWithTheTargetOnlyInDebug) {
    for (const bool debug : {true, false}) {
        toolstest::World world;
        Chase chase(world);
        chase.follow->isDebug = debug;
        world.engine.tick(0);
        chase.car->transform().setEulerAngles({0, 90, 0}); // its forward is now world +x
        world.engine.tick(0.02F);
        // Behind a car facing +x is towards -x.
        expectNear(chase.follow->fixenDistance,
                   debug ? Vector3{-7.33F, 3.35F, 0} : Vector3{0, 3.35F, -7.33F});
    }
}

TEST(FollowCamera, WithoutATargetItStaysAndSaysSoOnce) {
    toolstest::World world;
    platform::LogCapture log;
    auto& follow = platform::GameObject::create("ChaseCamera").addComponent<FollowCamera>();
    world.tick(10);
    // Ten ticks and one warning: the missing target is not reported again every frame.
    EXPECT_EQ(log.count(platform::LogSeverity::Warning), 1);
    EXPECT_TRUE(log.contains("CarPlayer"));
    expectNear(follow.transform().position(), {0, 0, 0});
}

TEST(MouseControllerCamera, WhileTheRightButtonIsHeldTheWheelZoomsAndTheMousePans) {
    toolstest::World world(200, 200);
    auto& free = platform::GameObject::create("FreeCamera").addComponent<MouseControllerCamera>();
    free.view_value = 10;
    free.move_speed = 2;
    // Gives the pointer a known starting point while the button is up, so the later move to (130,
    // 80) counts as 30 and -20 pixels, ten pixels to one axis unit.
    platform::Input::queueMouseMove({100, 100});
    platform::Input::queueMouseWheel(3); // without the right button: nothing moves
    world.tick();
    expectNear(free.transform().position(), {0, 0, 0});

    platform::Input::queueMouseButton(platform::Input::kMouseRight, true, {100, 100});
    platform::Input::queueMouseMove({130, 80}); // Mouse X = 3, Mouse Y = -2
    platform::Input::queueMouseWheel(1);        // ScrollWheel = 0.1
    world.tick();
    // forward by 0.1 x dt x 10, left by 3 x 2, up by -2 x -2.
    expectNear(free.transform().position(), {-6, 4, 0.1F * toolstest::kFrame * 10});
}

// The expected value is the larger of halfHeight and 6.4 / (2 x aspect). At 1024 x 768 the aspect
// is 1.333, giving 2.4, which replaces 2; at 1920 x 1080 it is 1.778, giving 1.8, so the 5 stays.
struct FitCase {
    std::string name;
    int width;
    int height;
    float halfHeight;
    float expectedHalfHeight;
};

class WidthFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(WidthFit, WidensToDevWidthAndNeverNarrows) {
    const FitCase& c = GetParam();
    toolstest::World world(c.width, c.height);
    auto& go = platform::GameObject::create("UICamera");
    auto& camera = go.addComponent<platform::Camera>();
    camera.setOrthographic(true);
    camera.setOrthographicSize(c.halfHeight);
    go.addComponent<GameUICamera>();
    world.tick();
    EXPECT_NEAR(camera.orthographicSize(), c.expectedHalfHeight, 1e-3F);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WidthFit,
    ::testing::Values(FitCase{"Landscape4to3", 1024, 768, 2, 2.4F},
                      FitCase{"Landscape16to9", 1920, 1080, 5, 5},
                      FitCase{"Portrait9to16", 540, 960, 4, 6.4F / (2 * 0.5625F)},
                      FitCase{"WideEnoughAlready", 540, 960, 10, 10}),
    [](const ::testing::TestParamInfo<FitCase>& param) { return param.param.name; });

TEST(WidthFit, TheVisibleWidthStaysDevWidthOnPhoneShapedWindows) {
    for (const auto& [width, height] :
         {std::pair{900, 1600}, std::pair{900, 1200}, std::pair{900, 1950}}) {
        toolstest::World world(width, height);
        auto& go = platform::GameObject::create("UICamera");
        auto& camera = go.addComponent<platform::Camera>();
        camera.setOrthographic(true);
        // Half height 2 shows 4 x aspect across: 2.25, 3 and about 1.85 in these windows, all
        // below 6.4, so every case has to be widened.
        camera.setOrthographicSize(2);
        go.addComponent<GameUICamera>();
        world.tick();
        const Vector3 left = camera.viewportToWorldPoint({0, 0.5F, 1});
        const Vector3 right = camera.viewportToWorldPoint({1, 0.5F, 1});
        EXPECT_NEAR(right.x - left.x, 6.4F, 1e-3F) << width << "x" << height;
    }
}

TEST(WidthFit, WithoutACameraItSaysSo) {
    toolstest::World world;
    platform::LogCapture log;
    platform::GameObject::create("NoCamera").addComponent<GameUICamera>();
    world.tick();
    EXPECT_TRUE(log.contains("GameUICamera: no Camera"));
}

} // namespace
