/*
 * Drives the static Input class with queued events, parsed JSON-lines scripts and raw SDL events,
 * then reads back the keys, buttons, axes and touches. Queued events take effect at the next
 * engine.tick, so a test queues, ticks and then asserts, and the number of ticks between two
 * checks matters. Input and Screen are shared by the whole process: the fixture sets the screen
 * size and resets Input before a test, and detaches and resets Input after it. Tests that switch
 * off multi-touch turn it back on themselves. The last test has no engine and moves its events
 * along by hand.
 */
#include "ui_fixture.h"

#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/input/sdl_input.h"
#include "platform/ui/text_input.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace platform;
using namespace inputtest;

namespace {

struct InputState : ::testing::Test {
    InputState() {
        Screen::setSize(540, 960);
        Input::reset();
        Input::attach(engine, nullptr);
    }
    ~InputState() override {
        // A destructor's body runs before the members are destroyed, so Input is detached while
        // the engine still exists.
        Input::detach();
        Input::reset();
    }
    Engine engine;
};

} // namespace

TEST_F(InputState, KeysArePressedForExactlyOneFrame) {
    // Escape goes down in the first frame and stays held in the second with nothing new queued:
    // getKeyDown drops back to false after one tick, while getKey stays true until the release is
    // queued.
    Input::queueKey(KeyCode::Escape, true);
    engine.tick(0.016F);
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::getKey(KeyCode::Escape));
    EXPECT_FALSE(Input::getKeyDown(KeyCode::Home));
    engine.tick(0.016F);
    EXPECT_FALSE(Input::getKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::getKey(KeyCode::Escape));
    Input::queueKey(KeyCode::Escape, false);
    // Both edges of Home land in the same tick. Down and held are therefore separate facts:
    // getKeyDown is true although getKey is already false.
    Input::queueKey(KeyCode::Home, true);
    Input::queueKey(KeyCode::Home, false);
    engine.tick(0.016F);
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::getKey(KeyCode::Escape));
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Home)); // a tap inside one frame still counts
    EXPECT_FALSE(Input::getKey(KeyCode::Home));
}

TEST_F(InputState, KeysGoBySdlsNamesAndScriptsTakeAnyOfThem) {
    // A letter's key code is its lower-case character, while its name is upper case, so 'a' and
    // "A" must convert into each other.
    const KeyCode a = static_cast<KeyCode>('a');
    // Several names may lead to one key, as "Back" and "AC Back" do to Escape, and case is ignored
    // for "f12". An unknown or empty name gives None, not an error.
    const struct {
        const char* name;
        KeyCode key;
    } cases[] = {
        {"Escape", KeyCode::Escape},
        {"Back", KeyCode::Escape},
        {"AC Back", KeyCode::Escape},
        {"Home", KeyCode::Home},
        {"AC Home", KeyCode::Home},
        {"F12", KeyCode::F12},
        {"f12", KeyCode::F12},
        {"F1", KeyCode::F1},
        {"A", a},
        {"Space", static_cast<KeyCode>(' ')},
        {"NoSuchKey", KeyCode::None},
        {"", KeyCode::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyFromName(c.name), c.key) << c.name;
    }
    // The way back yields a single name for each key, and None gives an empty string.
    EXPECT_EQ(keyName(KeyCode::F12), "F12");
    EXPECT_EQ(keyName(a), "A");
    EXPECT_EQ(keyName(KeyCode::None), "");

    auto script = ScriptedInput::parse(R"({"t": 0, "type": "key", "key": "F12"}
{"t": 0, "type": "key", "key": "A"})",
                                       "keys.jsonl");
    ASSERT_NE(script, nullptr);
    ASSERT_EQ(script->events().size(), 2U);
    Input::playScript(std::move(script));
    engine.tick(0.016F);
    EXPECT_TRUE(Input::getKeyDown(KeyCode::F12));
    EXPECT_TRUE(Input::getKeyDown(a));
    EXPECT_FALSE(Input::getKey(KeyCode::F12)) << "a script's key is pressed and released";
    EXPECT_FALSE(Input::getKeyDown(KeyCode::F11));
}

TEST_F(InputState, PrimaryPointerMouseButtonsAndAxes) {
    // This first move only sets a starting point, so that the next frame's axes measure from (100,
    // 200).
    Input::queueMouseMove({100, 200});
    engine.tick(0.016F);
    Input::queueMouseMove({130, 190});
    Input::queueMouseButton(Input::kMouseRight, true, {140, 180});
    Input::queueMouseWheel(-2);
    engine.tick(0.016F);
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 140);
    // The button event's position counts as the last move of the frame: (140 - 100) * 0.1 = 4 and
    // (180 - 200) * 0.1 = -2. The wheel uses the same scale, so -2 notches read as -0.2.
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 4.0F);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), -2.0F);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse ScrollWheel"), -0.2F);
    EXPECT_TRUE(Input::getMouseButtonDown(Input::kMouseRight));
    EXPECT_TRUE(Input::getMouseButton(Input::kMouseRight));
    EXPECT_FALSE(Input::getMouseButton(Input::kMouseLeft));
    EXPECT_FALSE(Input::getMouseButton(7));

    // A touch becomes the primary pointer when it moves.
    Input::queueTouch(42, TouchPhase::Began, {300, 400});
    engine.tick(0.016F);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 400);
    EXPECT_FALSE(Input::getMouseButtonDown(Input::kMouseRight));
    // The primary pointer jumps from the mouse at x = 140 to the finger at x = 300. That change of
    // pointer must not read as movement, which would have given 16.
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0.0F);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    // A tick without news of a finger turns Began into Stationary, so Began is seen for one frame.
    engine.tick(0.016F);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    // Asking for a touch beyond touchCount throws, unlike the unknown mouse button above, which
    // just reads as not pressed.
    EXPECT_THROW((void)Input::getTouch(1), IndexOutOfRangeError);

    LogCapture log;
    // An unknown axis reads as 0 and is logged the first time only, so polling it in each frame
    // does not flood the log.
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.0F);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.0F);
    EXPECT_EQ(log.count(LogSeverity::Error), 1);
}

TEST_F(InputState, ScriptsPlayAtTheirGameTimeWithTheOriginFlipped) {
    LogCapture log;
    auto script = ScriptedInput::parse(R"({"t": 0.0, "type": "move", "x": 10, "y": 60}
# a comment, then a blank line

{"t": 0.05, "type": "down", "x": 270, "y": 600, "id": 0}
{"t": 0.05, "type": "key", "key": "Home"}
{"t": 0.03, "type": "hover", "x": 1, "y": 1}
{"t": 0.1, "type": "up", "x": 270}
not json
{"t": 0.1, "type": "key", "key": "NoSuchKey"}
{"t": 0.12, "type": "up", "x": 280, "y": 610, "id": 0}
)",
                                       "test.jsonl");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->events().size(), 4U);
    EXPECT_EQ(log.count(LogSeverity::Error), 4);
    EXPECT_TRUE(
        log.contains("test.jsonl:6: \"type\" must be down, move, up, key, text, wheel or window"));
    EXPECT_TRUE(log.contains("test.jsonl:7: \"x\" and \"y\" must be numbers"));
    EXPECT_TRUE(log.contains("test.jsonl:8: not JSON"));
    EXPECT_TRUE(log.contains("test.jsonl:9: \"key\" must be"));

    Input::playScript(std::move(script));
    engine.tick(0.02F); // t = 0.02: the move
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 10);
    // Scripts measure y from the top and Input from the bottom: 960 - 60 = 900.
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 900);
    EXPECT_EQ(Input::touchCount(), 0);
    // The next event is due at 0.05 and the clock stands at 0.02, which leaves 0.03.
    EXPECT_NEAR(engine.secondsUntilDue(), 0.03, 1e-6); // a still screen wakes for the down
    engine.tick(0.02F);                                // 0.04: nothing due
    EXPECT_EQ(Input::touchCount(), 0);
    engine.tick(0.02F); // 0.06: the down and the key
    EXPECT_NEAR(engine.secondsUntilDue(), 0.06, 1e-6);
    ASSERT_EQ(Input::touchCount(), 1);
    // 960 - 600 = 360, flipped like the move.
    EXPECT_FLOAT_EQ(Input::getTouch(0).position.y, 360);
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Home));
    // The step to 0.16 passes the due time of 0.12. The lifted finger stays listed as Ended for
    // this frame and is gone after the next tick.
    engine.tick(0.1F); // 0.16: the up
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    engine.tick(0.02F);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(engine.secondsUntilDue(), std::numeric_limits<double>::infinity()); // played out
}

TEST_F(InputState, AScriptedTurnResizesTheScreenAndLaterLinesFlipWithTheNewHeight) {
    LogCapture log;
    // The window line comes before the touch at the same time, so order within the script decides
    // which height the touch is flipped with. The last two lines are refused, one for a width just
    // under 320 and one for its missing height.
    auto script = ScriptedInput::parse(R"({"t": 0.0, "type": "window", "w": 960, "h": 540}
{"t": 0.0, "type": "down", "x": 10, "y": 40, "id": 0}
{"t": 0.0, "type": "window", "w": 319, "h": 540}
{"t": 0.0, "type": "window", "w": 960}
)",
                                       "turn.jsonl");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->events().size(), 2U);
    EXPECT_TRUE(log.contains("turn.jsonl:3: \"w\" and \"h\" must be whole pixels from 320"));
    EXPECT_TRUE(log.contains("turn.jsonl:4: \"w\" and \"h\""));
    Input::playScript(std::move(script));
    engine.tick(0.02F);
    EXPECT_EQ(Screen::width(), 960);
    EXPECT_EQ(Screen::height(), 540);
    ASSERT_EQ(Input::touchCount(), 1);
    // 540 - 40 = 500; the old height would have given 920.
    EXPECT_FLOAT_EQ(Input::getTouch(0).position.y, 500);
    // Screen outlives this fixture, whose destructor does not restore the size.
    Screen::setSize(540, 960);
}

TEST_F(InputState, ScriptsPressOtherMouseButtonsAndTurnTheWheel) {
    LogCapture log;
    // A "down" with "button" and no "id" is a mouse press. The fourth line gives both and is
    // refused, and a wheel line must say how many notches.
    auto script = ScriptedInput::parse(R"({"t": 0.0, "type": "down", "x": 10, "y": 60, "button": 1}
{"t": 0.0, "type": "wheel", "notches": 2}
{"t": 0.03, "type": "up", "x": 10, "y": 60, "button": 1}
{"t": 0.03, "type": "down", "x": 10, "y": 60, "id": 0, "button": 1}
{"t": 0.03, "type": "wheel"}
)",
                                       "buttons.jsonl");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->events().size(), 3U);
    EXPECT_TRUE(log.contains("buttons.jsonl:4: \"button\" must be"));
    EXPECT_TRUE(log.contains("buttons.jsonl:5: \"notches\" must be"));
    Input::playScript(std::move(script));
    engine.tick(0.02F);
    EXPECT_TRUE(Input::getMouseButtonDown(Input::kMouseRight));
    EXPECT_FALSE(Input::getMouseButton(Input::kMouseLeft));
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse ScrollWheel"), 2 * Input::kAxisScale);
    // The clock reaches 0.04, past the release at 0.03. The wheel is a per-frame amount, so it
    // falls back to 0 with no event to undo it.
    engine.tick(0.02F);
    EXPECT_TRUE(Input::getMouseButtonUp(Input::kMouseRight));
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse ScrollWheel"), 0);
}

TEST_F(InputState, SdlEventsArriveFlippedToBottomLeftAndTouchMadeMiceAreDropped) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = 0;
    e.motion.x = 100;
    e.motion.y = 60; // from the top of a 960-high window
    EXPECT_TRUE(SdlInput::handle(e));
    // SDL also sends mouse events made from touches, marked with this id. Taking them would count
    // one finger twice, so handle returns false and the x of 500 goes nowhere.
    e.motion.which = SDL_TOUCH_MOUSEID;
    e.motion.x = 500;
    EXPECT_FALSE(SdlInput::handle(e));

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 12345;
    // SDL gives finger positions as fractions of the window, from the top left: 0.5 * 540 = 270
    // and (1 - 0.25) * 960 = 720.
    finger.tfinger.x = 0.5F;
    finger.tfinger.y = 0.25F;
    EXPECT_TRUE(SdlInput::handle(finger));

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_AC_BACK;
    EXPECT_TRUE(SdlInput::handle(key));
    EXPECT_TRUE(SdlInput::handle(key));
    key.key.keysym.sym = SDLK_F12;
    EXPECT_TRUE(SdlInput::handle(key));
    key.key.repeat = 1; // auto-repeat is not a new press
    EXPECT_FALSE(SdlInput::handle(key));

    engine.tick(0.016F);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_FLOAT_EQ(Input::getTouch(0).position.x, 270);
    EXPECT_FLOAT_EQ(Input::getTouch(0).position.y, 720);
    // SDL's finger id of 12345 is not passed on; the first finger down gets the small id 0.
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape)); // Back is Escape
    EXPECT_TRUE(Input::getKeyDown(KeyCode::F12));
    // The touch moved last, so it is the primary pointer; the mouse went to (100, 900).
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 720);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 100;
    press.button.y = 60;
    // The mouse already stood at (100, 900), so it is the press, not a change of place, that makes
    // it the primary pointer again.
    EXPECT_TRUE(SdlInput::handle(press));
    engine.tick(0.016F);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 900);
    EXPECT_TRUE(Input::getMouseButtonDown(Input::kMouseLeft));
}

TEST_F(InputState, ATouchWhoseLiftNeverCameIsReleasedSoOtherFingersCanDraw) {
    // With multi-touch off a second finger is held back while the first is down, so a finger that
    // is never lifted would block the ones after it.
    Input::setMultiTouchEnabled(false);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 777;
    finger.tfinger.x = 0.5F;
    finger.tfinger.y = 0.5F;
    ASSERT_TRUE(SdlInput::handle(finger));
    engine.tick(0.016F);
    ASSERT_EQ(Input::touchCount(), 1);
    Input::queueTouch(778, TouchPhase::Began, {10, 10}); // held back: single touch
    engine.tick(0.016F);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).position.x, 270) << "the stuck finger";

    // SDL no longer reports finger 777 (this test has no touch device at all).
    SdlInput::releaseVanishedFingers();
    // The release is queued like other input and needs a tick to show. The finger ends as
    // Canceled, not Ended, and is listed for one more frame.
    engine.tick(0.016F);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Canceled);
    engine.tick(0.016F);
    // Finger 778, held back earlier, is not taken up when the stuck one goes; only a new Began
    // counts.
    EXPECT_EQ(Input::touchCount(), 0);
    Input::queueTouch(779, TouchPhase::Began, {20, 20});
    engine.tick(0.016F);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).position.x, 20) << "a new finger draws";
    Input::setMultiTouchEnabled(true);
}

TEST_F(InputState, LosingFocusReleasesEveryPointerBeforeWhatFollows) {
    Input::setMultiTouchEnabled(false);
    Input::queueMouseButton(Input::kMouseLeft, true, {50, 50});
    Input::queueTouch(1, TouchPhase::Began, {100, 100});
    engine.tick(0.016F);
    ASSERT_TRUE(Input::getMouseButton(Input::kMouseLeft));
    ASSERT_EQ(Input::touchCount(), 1);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The releases join the same queue as the events, so they are applied before the touch queued
    // next. That is why finger 2 is accepted within the same tick although multi-touch is off.
    EXPECT_TRUE(SdlInput::handle(focus));
    Input::queueTouch(2, TouchPhase::Began, {200, 200}); // after focus comes back
    engine.tick(0.016F);
    EXPECT_FALSE(Input::getMouseButton(Input::kMouseLeft));
    EXPECT_TRUE(Input::getMouseButtonUp(Input::kMouseLeft));
    ASSERT_EQ(Input::touchCount(), 2); // the old one ended this frame, the new one began
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(1).position.x, 200);
    Input::setMultiTouchEnabled(true);
}

TEST(InputLifetime, AnEventSystemMayGoFirstAndEventSystemsMayEndInAnyOrder) {
    Engine engine;
    Screen::setSize(540, 960);
    Input::reset();
    auto older = std::make_unique<EventSystem>();
    auto newer = std::make_unique<EventSystem>();
    EXPECT_EQ(EventSystem::current(), newer.get());
    older.reset();
    EXPECT_EQ(EventSystem::current(), newer.get());
    // Input is given the event system that is about to be destroyed, so the tick below shows that
    // its end reaches Input without a detach.
    Input::attach(engine, newer.get());
    newer.reset(); // before Input lets go of it
    EXPECT_EQ(EventSystem::current(), nullptr) << "never the freed one it was made after";
    Input::queueTouch(0, TouchPhase::Began, {10, 10});
    engine.tick(0.016F); // the touch is read, and reaches no freed event system
    EXPECT_EQ(Input::touchCount(), 1);
    Input::detach();
    Input::reset();
}

TEST(ScriptedText, TextLinesAndKeysWithModifiersReachTheFocusedField) {
    const auto script = platform::ScriptedInput::parse(
        "{\"t\":0,\"type\":\"text\",\"text\":\"关卡 1\"}\n"
        "{\"t\":0,\"type\":\"key\",\"key\":\"Left\",\"with\":[\"Shift\"]}\n"
        "{\"t\":0,\"type\":\"key\",\"key\":\"C\",\"with\":[\"Control\"]}\n"
        "{\"t\":0,\"type\":\"text\"}\n"
        "{\"t\":0,\"type\":\"key\",\"key\":\"C\",\"with\":[\"Nope\"]}\n",
        "typing");
    ASSERT_EQ(script->events().size(), 3U) << "the text line without text and the unknown key go";
    platform::Input::reset();
    // The script is delivered by hand here, not through playScript: deliverDue(0) hands over what
    // is due at time 0, and beginFrame makes it readable in TextInput::events. The same pointer is
    // given to start and stop.
    platform::TextInput::start(script.get(), {});
    script->deliverDue(0);
    platform::Input::beginFrame();
    const auto& events = platform::TextInput::events();
    ASSERT_EQ(events.size(), 3U);
    EXPECT_EQ(events[0].text, "关卡 1");
    // Shift with an arrow stays an arrow plus a flag, while Control with C becomes the Copy
    // command. The Shift of one line must not stick to the next, so Copy arrives without it.
    EXPECT_EQ(events[1].key, platform::EditKey::Left);
    EXPECT_TRUE(events[1].shift);
    EXPECT_EQ(events[2].key, platform::EditKey::Copy);
    EXPECT_FALSE(events[2].shift);
    platform::TextInput::stop(script.get());
    platform::Input::reset();
}
