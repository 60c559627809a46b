// Frame hooks, trace observers and log listeners are held by connections: they run until the
// connection goes, one may drop another mid-delivery, and a connection may outlive its source.

#include "platform/core/core.h"
#include "platform/core/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace platform;
using Journal = std::vector<std::string>;

TEST(FrameHooks, RunByOrderThenConnectionOrderUntilTheirConnectionGoes) {
    Engine engine;
    Journal journal;
    // The last argument is the order within a phase, and lower values run first. Hooks a and b
    // leave it out and land between -5 and 5, in the order they were connected, although late was
    // connected before both.
    Connection late = engine.addHook(
        FramePhase::AfterUpdate, [&] { journal.push_back("late"); }, 5);
    Connection a = engine.addHook(FramePhase::AfterUpdate, [&] { journal.push_back("a"); });
    Connection early = engine.addHook(
        FramePhase::AfterUpdate, [&] { journal.push_back("early"); }, -5);
    Connection b = engine.addHook(FramePhase::AfterUpdate, [&] { journal.push_back("b"); });
    Connection other = engine.addHook(FramePhase::EndOfFrame, [&] { journal.push_back("end"); });
    engine.tick(0.01F);
    EXPECT_EQ(journal, (Journal{"early", "a", "b", "late", "end"}));

    journal.clear();
    a.disconnect();
    { const Connection gone = std::move(early); }
    engine.tick(0.01F);
    // Both ways of letting go count: a was disconnected by hand, and early was moved into a
    // temporary whose destructor released it.
    EXPECT_EQ(journal, (Journal{"b", "late", "end"}));
}

TEST(FrameHooks, AHookMayDropALaterOneAndAddOneThatWaitsForTheNextFrame) {
    Engine engine;
    Journal journal;
    // Both connections are declared ahead of the first hook because its lambda captures them by
    // reference, and second is filled in only after that hook exists.
    Connection second;
    Connection added;
    Connection first = engine.addHook(FramePhase::BeforeUpdate, [&] {
        journal.push_back("first");
        second.disconnect();
        // Without this check the hook would connect again on each frame and replace the connection
        // it made before.
        if (!added.connected()) {
            added = engine.addHook(FramePhase::BeforeUpdate, [&] { journal.push_back("added"); });
        }
    });
    second = engine.addHook(FramePhase::BeforeUpdate, [&] { journal.push_back("second"); });
    engine.tick(0.01F);
    // The first hook drops second before its turn in the same pass, so it never runs, and the hook
    // added during the pass is left out of it.
    EXPECT_EQ(journal, (Journal{"first"}));
    engine.tick(0.01F);
    EXPECT_EQ(journal, (Journal{"first", "first", "added"}));
}

TEST(FrameHooks, AConnectionThatOutlivesItsEngineIsHarmless) {
    Connection hook;
    {
        Engine engine;
        hook = engine.addHook(FramePhase::EndOfFrame, [] {});
        EXPECT_TRUE(hook.connected());
    }
    // The connection notices by itself that the engine has gone, so the disconnect below has
    // nothing left to reach.
    EXPECT_FALSE(hook.connected());
    hook.disconnect();
}

TEST(TraceObservers, SeeEveryLineUntilReleasedAndAThrowingOneIsLoggedWithoutStoppingTheOthers) {
    Journal seen;
    LogCapture log;
    // The optional lets the test destroy this connection midway with reset, while reader is
    // released through disconnect.
    std::optional<Connection> thrower = Trace::addObserver([](const Trace::Fields& line) {
        if (line.value("kind", "") == "probe") {
            throw std::runtime_error("observer failed");
        }
    });
    Connection reader = Trace::addObserver(
        [&](const Trace::Fields& line) { seen.push_back(line.value("kind", "")); });
    // No trace file is opened here, so having an observer is enough to switch tracing on, and once
    // both are released it reads as off again.
    EXPECT_TRUE(Trace::enabled());
    Trace::write("probe");
    // The reader gets the line although the other observer throws on it, and the log line about
    // that failure is not delivered to it as a trace line.
    EXPECT_EQ(seen, (Journal{"probe"}));
    EXPECT_TRUE(log.contains("observer failed"));
    thrower.reset();
    reader.disconnect();
    EXPECT_FALSE(Trace::enabled());
    Trace::write("probe");
    EXPECT_EQ(seen, (Journal{"probe"}));
}

TEST(LogListeners, AThrowingListenerIsReportedOnceAndTheOthersStillHearTheLine) {
    Debug::setQuiet(true);
    Journal heard;
    Connection thrower = Debug::addListener([](LogSeverity, const std::string& text) {
        if (text == "ping") {
            throw std::runtime_error("listener failed");
        }
    });
    Connection reader =
        Debug::addListener([&](LogSeverity, const std::string& text) { heard.push_back(text); });
    Debug::log("ping");
    EXPECT_EQ(heard, (Journal{"ping"})) << "its own exception reaches stderr and the trace only";
    thrower.disconnect();
    Debug::log("pong");
    EXPECT_EQ(heard, (Journal{"ping", "pong"}));
    Debug::setQuiet(false);
}
