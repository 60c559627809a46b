/*
 * Exercises a button's click signal and its press tint, first by calling the pointer handlers
 * directly and at the end through the event system. The fixture puts an image and a button on one
 * object, so the image's tint shows whether the button counts as pressed. A listener stays
 * subscribed only as long as the Connection returned by connect(), so tests hold that handle for
 * as long as they expect calls.
 */
#include "platform/core/core.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

using namespace platform;

// Destroying a Connection ends its subscription, so a copy could end it too early; ownership can
// only be moved, and the move must not throw.
static_assert(!std::is_copy_constructible_v<Connection>);
static_assert(std::is_nothrow_move_constructible_v<Connection>);

namespace {

struct Buttons : ::testing::Test {
    Engine engine;
    GameObject& go = GameObject::createWith<RectTransform>("btn");
    Image& image = go.addComponent<Image>();
    Button& button = go.addComponent<Button>();
    PointerEventData event;
};

} // namespace

TEST_F(Buttons, ClickReachesListenersUntilTheirConnectionGoes) {
    int a = 0;
    int b = 0;
    Connection first = button.onClick().connect([&] { ++a; });
    {
        // The destructor disconnects at the end of this block, so b counts the first click alone
        // while a counts both.
        Connection second = button.onClick().connect([&] { ++b; });
        button.onPointerClick(event);
    }
    button.onPointerClick(event);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);

    first.disconnect();
    button.onPointerClick(event);
    EXPECT_EQ(a, 2);
    EXPECT_FALSE(first.connected());
}

TEST_F(Buttons, ListenersMayDisconnectDuringAClickAndAThrowEndsOnlyItsOwnCall) {
    LogCapture log;
    std::vector<std::string> calls;
    // Declared before the connect() calls because the lambdas capture them by reference and
    // disconnect through them while a click is being delivered.
    Connection self;
    Connection later;
    self = button.onClick().connect([&] {
        calls.push_back("self");
        self.disconnect();
    });
    Connection thrower = button.onClick().connect([&] {
        calls.push_back("thrower");
        later.disconnect(); // not called in this click either
        throw std::runtime_error("boom");
    });
    later = button.onClick().connect([&] { calls.push_back("later"); });
    Connection added;
    Connection adder = button.onClick().connect([&] {
        calls.push_back("adder");
        if (!added.connected()) {
            // A listener added during a click waits for the next one. The connected() check stops
            // the second click from adding it again.
            added = button.onClick().connect([&] { calls.push_back("added"); });
        }
    });
    button.onPointerClick(event);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "thrower", "adder"}));
    // The exception does not leave onPointerClick: it is logged with its message and the object's
    // name, and adder still runs.
    EXPECT_TRUE(log.contains("boom"));
    EXPECT_TRUE(log.contains("btn"));

    calls.clear();
    button.onPointerClick(event);
    EXPECT_EQ(calls, (std::vector<std::string>{"thrower", "adder", "added"}));
}

TEST_F(Buttons, NoClickWhenNotInteractableOrInactive) {
    int clicks = 0;
    Connection c = button.onClick().connect([&] { ++clicks; });
    // Each of the three conditions is restored before the next is tried, so a click that got
    // through would point to one cause.
    button.setInteractable(false);
    button.onPointerClick(event);
    button.setInteractable(true);
    go.setActive(false);
    button.onPointerClick(event);
    go.setActive(true);
    button.setEnabled(false);
    button.click();
    EXPECT_EQ(clicks, 0);
    button.setEnabled(true);
    button.click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, PressTintsTheTargetWhileThePointerIsOverIt) {
    image.setColor({0.5F, 1, 1, 0.8F});
    // No target was set: the button found the image on its own object.
    EXPECT_EQ(button.targetGraphic().get(), &image);
    button.onPointerDown(event);
    EXPECT_EQ(image.tint(), button.pressedColor());
    // Leaving removes the tint but not the press, so entering again without a new pointer down
    // brings it back. Only the release ends it.
    button.onPointerExit(event);
    EXPECT_EQ(image.tint(), Color::white());
    button.onPointerEnter(event);
    EXPECT_EQ(image.tint(), button.pressedColor());
    button.onPointerUp(event);
    EXPECT_EQ(image.tint(), Color::white());
    EXPECT_EQ(image.color(), (Color{0.5F, 1, 1, 0.8F})); // the colour itself never changed

    button.onPointerDown(event);
    go.setActive(false); // a press that ends in deactivation leaves no tint behind
    EXPECT_EQ(image.tint(), Color::white());
}

TEST_F(Buttons, ConnectionOutlivingItsButtonIsHarmless) {
    Connection c = button.onClick().connect([] {});
    destroyImmediate(&go);
    engine.tick(0.01F);
    EXPECT_FALSE(c.connected());
    // This call and the destructor of c both run after the signal has gone, so neither may rely on
    // it.
    c.disconnect();
}

TEST(ButtonEvents, ClicksThroughTheEventSystemOnlyWhenReleasedOverIt) {
    Engine engine;
    Screen::setSize(1080, 1920); // one canvas unit a pixel, centre (540, 960)
    GameObject& canvas = GameObject::createWith<RectTransform>("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& go = GameObject::createWith<RectTransform>("btn");
    go.transform().setParent(&canvas.transform(), false);
    // Centred on (540, 960), this covers x 440 to 640 and y 910 to 1010: (560, 970) is inside,
    // (100, 100) is not.
    static_cast<RectTransform&>(go.transform()).setSizeDelta({200, 100});
    auto& image = go.addComponent<Image>();
    auto& button = go.addComponent<Button>();
    int clicks = 0;
    Connection c = button.onClick().connect([&] { ++clicks; });
    EventSystem events;
    using Type = PointerAction::Type;

    events.process({Type::Down, 0, {560, 970}});
    EXPECT_EQ(image.tint(), button.pressedColor());
    events.process({Type::Up, 0, {560, 970}});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image.tint(), Color::white());

    events.process({Type::Down, 0, {560, 970}});
    events.process({Type::Move, 0, {100, 100}}); // off the button: no tint, no click
    EXPECT_EQ(image.tint(), Color::white());
    events.process({Type::Up, 0, {100, 100}});
    EXPECT_EQ(clicks, 1);
}
