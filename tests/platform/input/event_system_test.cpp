/*
 * Feeds pointer actions into an EventSystem over a small UI layout and compares the exact order in
 * which handlers fire. Recorder components append entries such as "A.down" to one shared journal,
 * which a helper joins into a line of text. A table of sequences covers hover, press, click, drag
 * and cancel, and single tests cover targets that vanish, are disabled or throw. The last tests
 * queue raw touches through Input instead, so finger numbering and the multi-touch switch are
 * included. The journal keeps growing within a test, so it must be cleared before a later phase is
 * compared.
 */
#include "ui_fixture.h"

#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace platform;
using namespace inputtest;

namespace {

using Type = PointerAction::Type;

// Window pixels (origin bottom left) of the layout below.
constexpr Vector2 kOutside{40, 40};
// Canvas offsets count from the window point (540, 960). A sits at -200, 0, so its centre is (540
// - 200, 960) = (340, 960); BChild sits 60 above B's centre, at (740, 1020).
constexpr Vector2 kA{340, 960};
// The move is 5 across and 2 up, about 5.4 pixels.
constexpr Vector2 kAJiggle{345, 962}; // under the drag threshold from kA
constexpr Vector2 kB{740, 960};
constexpr Vector2 kBChild{740, 1020};
// Inside the panel, which spans 140 to 940 by 560 to 1360, but above A and B, which end at y 1060.
constexpr Vector2 kPanelOnly{540, 1300};

struct Step {
    Type type;
    Vector2 at;
};

// One row of the table below. The pointer id matters: -1 is the mouse, which can hover without a
// press, while ids from 0 up are touches, which exist only from down to up or cancel.
struct Sequence {
    const char* what;
    int pointerId;
    std::vector<Step> steps;
    const char* expected; // the journal, space separated
};

/// Canvas
///   Panel   (hover only, 800x800 at the centre)
///     A     (every handler, 200x200 at -200, 0)
///     B     (every handler, 200x200 at +200, 0)
///       BChild (hover only, 80x80 at 0, +60 inside B)
///   Tap     (click only, 100x100 at 0, -700)
struct EventSemantics : ::testing::Test, UiScene {
    // The recorder types differ in what they handle, which is how the tests see an event pass over
    // an object. A press on BChild has to climb to B, because BChild only takes hover events.
    EventSemantics() {
        GameObject& panel = box("Panel", *canvasObject, {0, 0}, {800, 800});
        panel.addComponent<HoverRecorder>(journal);
        box("A", panel, {-200, 0}, {200, 200}).addComponent<FullRecorder>(journal);
        GameObject& b = box("B", panel, {200, 0}, {200, 200});
        b.addComponent<FullRecorder>(journal);
        box("BChild", b, {0, 60}, {80, 80}).addComponent<HoverRecorder>(journal);
        box("Tap", *canvasObject, {0, -700}, {100, 100}).addComponent<ClickRecorder>(journal);
        // Without this frame the boxes have no layout yet, and the pointer positions would hit
        // nothing dependable.
        engine.tick(0.016F); // wake and lay out
    }

    // Returns the whole journal, including entries from earlier calls, and does not clear it. With
    // no steps it only reads what is there, and the id then plays no part.
    std::string run(int id, const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            events.process(PointerAction{step.type, id, step.at});
        }
        std::ostringstream text;
        for (std::size_t i = 0; i < journal.size(); ++i) {
            text << (i == 0 ? "" : " ") << journal[i];
        }
        return text.str();
    }

    Journal journal; // outlives the engine
    EventSystem events;
};

// Adds the table parameter to the fixture. The single tests below use the plain fixture, so they
// run once and not once for each row.
class EventSequences : public EventSemantics, public ::testing::WithParamInterface<Sequence> {};

} // namespace

TEST_P(EventSequences, HandlersFireInOrder) {
    const Sequence& c = GetParam();
    EXPECT_EQ(run(c.pointerId, c.steps), c.expected) << c.what;
}

// Within one move, exits come first, then enters, then beginDrag and drag. A release gives up,
// click, endDrag and, for a touch, the exits. Going from A to B does not leave Panel, since it is
// an ancestor of both. A click needs the release to resolve to the pressed object, even after a
// drag: B to BChild and back to B clicks, while A to BChild does not. The drag and the up stay
// with the object that was pressed, wherever the pointer goes.
INSTANTIATE_TEST_SUITE_P(
    Pointer, EventSequences,
    ::testing::Values(
        Sequence{"mouse hover enters deepest first, leaves only what it left",
                 -1,
                 {{Type::Move, kOutside},
                  {Type::Move, kB},
                  {Type::Move, kBChild},
                  {Type::Move, kB},
                  {Type::Move, kA},
                  {Type::Move, kOutside}},
                 "B.enter Panel.enter BChild.enter BChild.exit B.exit A.enter A.exit Panel.exit"},
        Sequence{"tap: enter, down, up, click; the touch ending leaves",
                 0,
                 {{Type::Down, kA}, {Type::Up, kA}},
                 "A.enter Panel.enter A.down A.up A.click A.exit Panel.exit"},
        Sequence{"mouse click stays hovering after the release",
                 -1,
                 {{Type::Move, kA}, {Type::Down, kA}, {Type::Up, kA}},
                 "A.enter Panel.enter A.down A.up A.click"},
        Sequence{"jitter under the threshold is no drag and still clicks",
                 0,
                 {{Type::Down, kA}, {Type::Move, kAJiggle}, {Type::Up, kAJiggle}},
                 "A.enter Panel.enter A.down A.up A.click A.exit Panel.exit"},
        Sequence{"drag across siblings: enter/exit follow, drag and up stay with A, no click",
                 0,
                 {{Type::Down, kA}, {Type::Move, kB}, {Type::Move, kBChild}, {Type::Up, kBChild}},
                 "A.enter Panel.enter A.down A.exit B.enter A.beginDrag A.drag BChild.enter "
                 "A.drag A.up A.endDrag BChild.exit B.exit Panel.exit"},
        Sequence{"drag into a nested child and back, released over the pressed object clicks",
                 0,
                 {{Type::Down, kB}, {Type::Move, kBChild}, {Type::Move, kB}, {Type::Up, kB}},
                 "B.enter Panel.enter B.down BChild.enter B.beginDrag B.drag BChild.exit B.drag "
                 "B.up B.click B.endDrag B.exit Panel.exit"},
        Sequence{"down on a hover-only child goes up to its parent, and so does the click",
                 0,
                 {{Type::Down, kBChild}, {Type::Up, kBChild}},
                 "BChild.enter B.enter Panel.enter B.down B.up B.click BChild.exit B.exit "
                 "Panel.exit"},
        Sequence{"drag off the window: up still reaches the pressed object",
                 0,
                 {{Type::Down, kA}, {Type::Move, kOutside}, {Type::Up, kOutside}},
                 "A.enter Panel.enter A.down A.exit Panel.exit A.beginDrag A.drag A.up "
                 "A.endDrag"},
        Sequence{"press on nothing then slide onto A: hover only, no up, no click",
                 0,
                 {{Type::Down, kPanelOnly}, {Type::Move, kA}, {Type::Up, kA}},
                 "Panel.enter A.enter A.exit Panel.exit"},
        Sequence{"a click-only control is pressed by the down and clicks",
                 0,
                 {{Type::Down, {540, 260}}, {Type::Up, {540, 260}}},
                 "Tap.click"},
        Sequence{"cancel releases without a click",
                 0,
                 {{Type::Down, kA}, {Type::Cancel, kA}},
                 "A.enter Panel.enter A.down A.up A.exit Panel.exit"},
        Sequence{"moves and ups of a touch that is not down do nothing",
                 3,
                 {{Type::Move, kA}, {Type::Up, kA}},
                 ""}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

TEST_F(EventSemantics, TheDragThresholdIsSettable) {
    // Kept apart from the table because it changes the event system. B to BChild is 60 pixels,
    // which starts a drag by default but stays under 100. The release over BChild climbs to B, the
    // pressed object, so it still clicks.
    events.setDragThreshold(100);
    EXPECT_EQ(run(0, {{Type::Down, kB}, {Type::Move, kBChild}, {Type::Up, kBChild}}),
              "B.enter Panel.enter B.down BChild.enter B.up B.click BChild.exit B.exit "
              "Panel.exit");
}

TEST_F(EventSemantics, InactiveOrDestroyedTargetsGetNothingAndNothingBreaks) {
    GameObject* a = engine.scene().find("Canvas/Panel/A");
    run(0, {{Type::Down, kA}});
    a->setActive(false);
    // Drops the entries of the press, so the comparison covers only what happens once A is
    // inactive. A gets neither exit nor up, and Panel is not entered again, because the pointer
    // never left it.
    journal.clear();
    EXPECT_EQ(run(0, {{Type::Move, kB}, {Type::Up, kB}}), "B.enter B.exit Panel.exit");

    a->setActive(true);
    journal.clear();
    run(0, {{Type::Down, kA}});
    // The pointer a dangles from here on. The event system still has a press on the object and
    // must notice that it is gone.
    destroyImmediate(a);
    journal.clear();
    EXPECT_EQ(run(0, {{Type::Move, kB}, {Type::Up, kB}}), "B.enter B.exit Panel.exit");
}

TEST_F(EventSemantics, DisabledBehavioursAreSkippedAndTheirObjectIsNotAHandler) {
    // B drops out of hovering as well: the expected text has no B.enter, although the pointer is
    // over its child.
    engine.scene().find("Canvas/Panel/B")->getComponent<FullRecorder>()->setEnabled(false);
    // The down finds no handler on B, none on Panel: nothing is pressed.
    EXPECT_EQ(run(0, {{Type::Down, kBChild}, {Type::Up, kBChild}}),
              "BChild.enter Panel.enter BChild.exit Panel.exit");
}

namespace {

// Handles only the down, so one tap raises exactly one exception.
class Thrower : public Behaviour, public IPointerDownHandler {
public:
    void onPointerDown(PointerEventData&) override { throw std::runtime_error("boom"); }
};

} // namespace

TEST_F(EventSemantics, AThrowingHandlerEndsOnlyItsOwnCall) {
    // A now has two down handlers. The recorder still logs A.down, and the up and click that
    // follow arrive as usual, so the exception is caught around the single handler call and
    // logged.
    engine.scene().find("Canvas/Panel/A")->addComponent<Thrower>();
    LogCapture log;
    EXPECT_EQ(run(0, {{Type::Down, kA}, {Type::Up, kA}}),
              "A.enter Panel.enter A.down A.up A.click A.exit Panel.exit");
    EXPECT_EQ(log.count(LogSeverity::Exception), 1);
    EXPECT_TRUE(log.contains("boom"));
}

TEST_F(EventSemantics, ObjectsThatAppearUnderAStillPointerGetEnterOnTheNextFrame) {
    run(-1, {{Type::Move, kPanelOnly}});
    journal.clear();
    // Centred at (540, 960 + 340) = (540, 1300), exactly under the resting pointer. It hangs from
    // the canvas and not from Panel, so covering Panel means leaving it.
    GameObject& popup = box("Popup", *canvasObject, {0, 340}, {100, 100});
    popup.addComponent<HoverRecorder>(journal);
    // Works out the hover again at the last known position, without a new pointer action.
    events.refreshHover();
    destroyImmediate(&popup);
    events.refreshHover();
    // Exits go before enters; a destroyed object gets no exit.
    EXPECT_EQ(run(-1, {}), "Panel.exit Popup.enter Panel.enter");
}

TEST_F(EventSemantics, PointerStateReportsPressAndTargets) {
    events.process({Type::Down, 0, kA});
    events.process({Type::Move, 0, kB});
    // A view into the event system's own state, so all reads come before the release below, which
    // drops this pointer.
    const PointerEventData* data = events.pointer(0);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->pointerId, 0);
    EXPECT_TRUE(data->pressed);
    EXPECT_TRUE(data->dragging);
    EXPECT_FLOAT_EQ(data->pressPosition.x, kA.x);
    // The last move went from 340 to 740, so the delta is 400.
    EXPECT_FLOAT_EQ(data->delta.x, kB.x - kA.x);
    // The press and the drag stay with A while the hover has already moved on to B.
    EXPECT_EQ(data->pointerPress->name(), "A");
    EXPECT_EQ(data->pointerDrag->name(), "A");
    EXPECT_EQ(data->pointerEnter->name(), "B");
    EXPECT_TRUE(events.isPointerOverGameObject(0));
    events.process({Type::Up, 0, kB});
    EXPECT_EQ(events.pointer(0), nullptr);
}

// Through Input: the id mapping and the multi-touch switch.
namespace {

// Runs the same scene with touches coming in through Input. Its state is static and shared by all
// tests, so it is reset before attaching and again at the end.
struct ThroughInput : EventSemantics {
    ThroughInput() {
        Input::reset();
        Input::attach(engine, &events);
    }
    ~ThroughInput() override {
        // Detach while the event system and the engine still exist: this body runs before the base
        // parts are destroyed, and Input holds a pointer to the event system. Multi-touch goes
        // back on because a test may have switched it off.
        Input::detach();
        Input::setMultiTouchEnabled(true);
        Input::reset();
    }
    // Queued touches reach the handlers only during the tick. The final call has no steps and just
    // reads the journal.
    std::string frame(const std::function<void()>& queue) {
        queue();
        engine.tick(0.016F);
        return run(0, {});
    }
};

} // namespace

TEST_F(ThroughInput, WithMultiTouchOffOnlyTheFirstTouchExists) {
    Input::setMultiTouchEnabled(false);
    EXPECT_EQ(frame([] {
                  Input::queueTouch(501, TouchPhase::Began, kA);
                  Input::queueTouch(777, TouchPhase::Began, kB);
                  Input::queueTouch(777, TouchPhase::Moved, kBChild);
              }),
              "A.enter Panel.enter A.down");
    EXPECT_EQ(Input::touchCount(), 1);
    // The raw id 501 becomes finger 0; handlers and getTouch see these small numbers, not the
    // platform's ids.
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    journal.clear();
    // The second finger stays ignored even after the first lifts.
    EXPECT_EQ(frame([] {
                  Input::queueTouch(501, TouchPhase::Ended, kA);
                  Input::queueTouch(777, TouchPhase::Moved, kB);
                  Input::queueTouch(777, TouchPhase::Ended, kB);
              }),
              "A.up A.click A.exit Panel.exit");
    journal.clear();
    // With both fingers up, a new raw id is accepted and takes finger 0 again.
    EXPECT_EQ(frame([] { Input::queueTouch(9, TouchPhase::Began, kB); }),
              "B.enter Panel.enter B.down");
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
}

TEST_F(ThroughInput, WithMultiTouchOnEachFingerIsItsOwnPointer) {
    // Panel.enter appears twice because each pointer keeps its own hover chain.
    EXPECT_EQ(frame([] {
                  Input::queueTouch(501, TouchPhase::Began, kA);
                  Input::queueTouch(777, TouchPhase::Began, kB);
              }),
              "A.enter Panel.enter A.down B.enter Panel.enter B.down");
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(1).fingerId, 1);
    journal.clear();
    // Panel.exit comes from the second finger alone; the first still rests on A and its press is
    // untouched.
    EXPECT_EQ(frame([] { Input::queueTouch(777, TouchPhase::Ended, kB); }),
              "B.up B.click B.exit Panel.exit");
}
