/*
 * Tests delayed calls, coroutines and the engine's answer to when something is next due, using
 * frame lengths chosen by the test, so game time moves only when a frame is ticked. The fixture
 * supplies an engine, one object and one component. That component records which calls arrived and
 * when, while its routines raise counters that live in the test body. A test schedules work, runs
 * some frames and compares the records. The later tests check how many seconds remain until the
 * next scheduled moment, a figure a host can sleep on.
 */
#include "platform/core/core.h"

#include <gtest/gtest.h>

#include <limits>

using namespace platform;

namespace {

// The two lists are not parallel: pong adds to calls only, so times[i] belongs to calls[i] only as
// long as no pong came before it.
struct Timed : Behaviour {
    std::vector<std::string> calls;
    std::vector<double> times;
    void ping() {
        calls.push_back("ping");
        times.push_back(Time::time());
    }
    void pong() { calls.push_back("pong"); }
    // Never finishes by itself: it counts on entry and again after each wait. The counter must
    // outlive the last tick that can resume the routine.
    Routine blink(int* counter) {
        for (;;) {
            ++*counter;
            co_await WaitForSeconds{0.5F};
        }
    }
    Routine frames(int* counter) {
        ++*counter;
        co_await NextFrame{};
        ++*counter;
        co_await NextFrame{};
        ++*counter;
    }
    // The wait comes first so that the exception is thrown inside a later tick, not inside
    // startCoroutine, which runs a routine up to its first wait.
    Routine failing() {
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    }
};

struct Timing : ::testing::Test {
    // Declared first because members are built in this order, and the engine has to exist before
    // the object and component below are created.
    Engine engine;
    GameObject& go = GameObject::create("timed");
    Timed& timed = go.addComponent<Timed>();
    void run(int frames, float dt = 0.1F) {
        for (int i = 0; i < frames; ++i) {
            engine.tick(dt);
        }
    }
};

} // namespace

TEST_F(Timing, InvokeFiresOnceAfterItsDelayInOrderOfDueTime) {
    // Scheduled before ping but due after it, so the result shows that due time decides the order,
    // not the order of the calls.
    timed.invoke(&Timed::pong, 0.3F);
    timed.invoke(&Timed::ping, 0.2F);
    // Two frames of 0.1 s reach ping's 0.2 but not pong's 0.3. The five frames further down would
    // expose a second ping.
    run(2);
    EXPECT_EQ(timed.calls, (std::vector<std::string>{"ping"}));
    EXPECT_NEAR(timed.times[0], 0.2, 1e-6);
    run(5);
    EXPECT_EQ(timed.calls, (std::vector<std::string>{"ping", "pong"}));
}

TEST_F(Timing, InvokeRunsWhileInactiveAndIsDroppedWithItsComponent) {
    timed.invoke(&Timed::ping, 0.1F);
    go.setActive(false);
    run(1);
    EXPECT_EQ(timed.calls.size(), 1U);
    EXPECT_TRUE(go.activeSelf() == false);

    GameObject& other = GameObject::create("other");
    Timed& doomed = other.addComponent<Timed>();
    doomed.invoke(&Timed::ping, 0.1F);
    EXPECT_TRUE(doomed.isInvoking(&Timed::ping));
    destroyImmediate(&other);
    run(2); // must not call into the destroyed component
}

TEST_F(Timing, CancelInvokeByMethod) {
    timed.invoke(&Timed::ping, 0.1F);
    // Both calls share one delay, so the cancel can only tell them apart by method.
    timed.invoke(&Timed::pong, 0.1F);
    timed.cancelInvoke(&Timed::ping);
    EXPECT_FALSE(timed.isInvoking(&Timed::ping));
    EXPECT_TRUE(timed.isInvoking());
    run(2);
    EXPECT_EQ(timed.calls, (std::vector<std::string>{"pong"}));
}

TEST_F(Timing, RoutineWaitsGameSecondsAndStopsWhenTheObjectGoesInactive) {
    int count = 0;
    timed.startCoroutine(timed.blink(&count));
    EXPECT_EQ(count, 1) << "runs to its first wait at once";
    run(5); // 0.5 s
    EXPECT_EQ(count, 2);
    run(5);
    EXPECT_EQ(count, 3);
    go.setActive(false);
    go.setActive(true);
    // These 2 s would bring four more blinks if reactivating the object revived the routine.
    run(20);
    EXPECT_EQ(count, 3) << "deactivation ends the routine for good";
}

TEST_F(Timing, NextFrameResumesOncePerFrameAndStopCoroutineEndsIt) {
    int count = 0;
    timed.startCoroutine(timed.frames(&count));
    EXPECT_EQ(count, 1);
    run(1);
    EXPECT_EQ(count, 2);
    run(3);
    EXPECT_EQ(count, 3);

    int blinks = 0;
    const RoutineHandle h = timed.startCoroutine(timed.blink(&blinks));
    timed.stopCoroutine(h);
    run(20);
    EXPECT_EQ(blinks, 1);
}

TEST_F(Timing, RoutineExceptionIsLoggedAndOthersGoOn) {
    LogCapture log;
    Debug::setQuiet(true);
    int count = 0;
    timed.startCoroutine(timed.failing());
    timed.startCoroutine(timed.blink(&count));
    // One second gives the start plus the blinks at 0.5 and 1.0, hence the count of 3 despite the
    // other routine's exception.
    run(10);
    Debug::setQuiet(false);
    EXPECT_TRUE(log.contains("routine broke (timed)"));
    EXPECT_EQ(count, 3);
}

TEST_F(Timing, DestroyedOwnerEndsItsRoutines) {
    int count = 0;
    timed.startCoroutine(timed.blink(&count));
    destroy(&go);
    run(20);
    EXPECT_EQ(count, 1);
}

namespace {

/// Keeps a timer in update, as the game's blinking buttons do, and says when it falls due.
struct Blinker : Behaviour {
    float waited = 0.0F;
    float period = 0.5F;
    int blinks = 0;
    void update() override {
        waited += Time::deltaTime();
        if (waited >= period) {
            waited = 0.0F;
            ++blinks;
        }
        // Asked again on every update, since a request holds only until the next frame. After a
        // blink waited is 0, so the whole period is asked for.
        Time::wakeAfter(period - waited);
    }
};

} // namespace

TEST_F(Timing, SecondsUntilDueIsTheEarliestScheduledMomentOrInfinityWhenNothingIs) {
    run(1); // the component has started: nothing is scheduled
    EXPECT_EQ(engine.secondsUntilDue(), std::numeric_limits<double>::infinity());

    timed.invoke(&Timed::ping, 0.75F);
    EXPECT_NEAR(engine.secondsUntilDue(), 0.75, 1e-6);
    int counter = 0;
    timed.startCoroutine(timed.blink(&counter)); // runs now, then waits 0.5 s
    EXPECT_NEAR(engine.secondsUntilDue(), 0.5, 1e-6);
    run(3); // 0.3 s later
    EXPECT_NEAR(engine.secondsUntilDue(), 0.2, 1e-6);
    timed.stopAllCoroutines();
    run(1);
    EXPECT_NEAR(engine.secondsUntilDue(), 0.35, 1e-6); // the invoke, at 0.75
    // Four frames so far and four more make 0.8 s, just past the call due at 0.75.
    run(4);
    EXPECT_EQ(timed.calls, (std::vector<std::string>{"ping"}));
    EXPECT_EQ(engine.secondsUntilDue(), std::numeric_limits<double>::infinity());
}

TEST_F(Timing, AFrameRoutineAPendingStartAndAWakeOfZeroWantTheNextFrame) {
    run(1);
    int counter = 0;
    timed.startCoroutine(timed.frames(&counter));
    EXPECT_EQ(engine.secondsUntilDue(), 0.0);
    run(3);
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(engine.secondsUntilDue(), std::numeric_limits<double>::infinity());

    GameObject::create("late").addComponent<Timed>(); // starts next frame
    EXPECT_EQ(engine.secondsUntilDue(), 0.0);
    run(1);
    EXPECT_EQ(engine.secondsUntilDue(), std::numeric_limits<double>::infinity());
    Time::wakeAfter(-1.0F); // a past moment is now
    EXPECT_EQ(engine.secondsUntilDue(), 0.0);
}

TEST_F(Timing, AWakeAskedInUpdateHoldsUntilTheNextFrameAndTheEarliestWins) {
    Blinker& blinker = GameObject::create("blinker").addComponent<Blinker>();
    run(1, 0.2F); // starts, then update: 0.2 of 0.5 waited
    EXPECT_NEAR(engine.secondsUntilDue(), 0.3, 1e-6);
    Time::wakeAfter(1.0F); // later than the blink: the blink stays the next moment
    EXPECT_NEAR(engine.secondsUntilDue(), 0.3, 1e-6);
    // A host that sleeps until then and runs one frame of the whole wait sees the blink.
    run(1, static_cast<float>(engine.secondsUntilDue()));
    // The 0.2 already waited plus one frame of 0.3 reaches the period of 0.5.
    EXPECT_EQ(blinker.blinks, 1);
    EXPECT_NEAR(engine.secondsUntilDue(), 0.5, 1e-6);
    blinker.setEnabled(false); // a timer that stops asking is not waited for
    run(1);
    EXPECT_EQ(engine.secondsUntilDue(), std::numeric_limits<double>::infinity());
}
