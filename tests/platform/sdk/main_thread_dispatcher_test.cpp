/*
 * Exercises the queue that carries calls from other threads to the main thread. Calls are posted
 * from anywhere and run when the main thread drains, either directly or on each tick of an
 * attached Engine. The tests pin down order per posting thread, what happens when a call throws,
 * and that work posted during a drain waits for the next one. They also cover which thread may
 * drain, destruction before the engine, and the handler that signals new work.
 */
#include "platform/core/core.h"
#include "platform/sdk/main_thread_dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

namespace {

// One executed call: the index of the thread that posted it, its number within that thread, and
// whether it ran on the main thread.
struct Ran {
    int thread;
    int sequence;
    bool onMainThread;
};

// Logs its update into the same journal as the posted calls, which makes their order within a
// frame visible. The journal is borrowed and has to outlive the component.
class UpdateProbe : public Behaviour {
public:
    explicit UpdateProbe(std::vector<std::string>& journal) : m_journal(&journal) {}
    void update() override { m_journal->push_back("update"); }

private:
    std::vector<std::string>* m_journal;
};

} // namespace

TEST(MainThreadDispatcher, PostsFromEightThreadsRunOnceOnTheMainThreadInOrderPerThread) {
    constexpr int kThreads = 8;
    constexpr int kPostsEach = 2000;
    MainThreadDispatcher dispatcher;
    const auto mainThread = std::this_thread::get_id();
    std::vector<Ran> ran; // touched by the main thread only, from inside the calls
    std::atomic<int> started{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            ++started;
            while (started < kThreads) {
                std::this_thread::yield(); // start together, so posts interleave
            }
            for (int i = 0; i < kPostsEach; ++i) {
                // The thread index and number are copied because the loop variables will have
                // moved on by the time the call runs.
                dispatcher.post([&ran, &mainThread, t, i] {
                    ran.push_back({t, i, std::this_thread::get_id() == mainThread});
                });
            }
        });
    }
    // Drain while they post, as the frame loop would.
    std::size_t drains = 0;
    // Waits for 8 × 2000 = 16000 calls. Reading the size needs no lock, since the vector grows
    // just inside drain on this same thread. The drain limit turns a lost post into a failure
    // instead of an endless loop.
    while (ran.size() < static_cast<std::size_t>(kThreads * kPostsEach)) {
        dispatcher.drain();
        ++drains;
        ASSERT_LT(drains, 100'000'000U) << "posts went missing";
    }
    for (auto& poster : posters) {
        poster.join();
    }
    // All posters have been joined, so nothing can arrive any more and the queue must be empty.
    EXPECT_EQ(dispatcher.drain(), 0U);

    // Holds the number expected next from each thread. A skipped, repeated or swapped call breaks
    // the match at once, while the interleaving between threads is left open.
    std::vector<int> next(kThreads, 0);
    for (const Ran& r : ran) {
        ASSERT_TRUE(r.onMainThread);
        ASSERT_EQ(r.sequence, next[static_cast<std::size_t>(r.thread)])
            << "thread " << r.thread << " out of order or repeated";
        ++next[static_cast<std::size_t>(r.thread)];
    }
    EXPECT_EQ(next, std::vector<int>(kThreads, kPostsEach));
}

TEST(MainThreadDispatcher, AThrowingCallIsLoggedAndTheOthersStillRun) {
    struct Case {
        const char* name;
        std::function<void()> fault;
        LogSeverity severity;
        const char* logged;
    };
    const Case cases[] = {
        {"standard exception", [] { throw std::runtime_error("ad load callback broke"); },
         LogSeverity::Exception, "ad load callback broke"},
        {"anything else", [] { throw 42; }, LogSeverity::Error, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainThreadDispatcher dispatcher;
        std::vector<int> ran;
        LogCapture log;
        dispatcher.post([&] { ran.push_back(1); });
        dispatcher.post(c.fault);
        dispatcher.post([&] { ran.push_back(3); });
        // The call that threw counts as run, so the result is 3 although just 1 and 3 reach the
        // vector.
        EXPECT_EQ(dispatcher.drain(), 3U);
        EXPECT_EQ(ran, (std::vector<int>{1, 3}));
        EXPECT_EQ(log.count(c.severity), 1);
        EXPECT_TRUE(log.contains(c.logged));
    }
}

TEST(MainThreadDispatcher, CallsPostedWhileDrainingWaitForTheNextFrameAndRunBeforeUpdates) {
    Engine engine;
    MainThreadDispatcher dispatcher;
    dispatcher.attach(engine);
    std::vector<std::string> journal;
    GameObject::create("probe").addComponent<UpdateProbe>(journal);
    engine.tick(0.016F); // the probe starts
    // Drops what the first tick recorded, so the journal starts with the frame under test.
    journal.clear();

    dispatcher.post([&] {
        journal.push_back("sdk callback");
        dispatcher.post([&] { journal.push_back("posted from the callback"); });
    });
    engine.tick(0.016F);
    // The call posted from inside the callback is missing here: a drain takes what was queued when
    // it began, so calls that keep posting cannot hold up a frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"sdk callback", "update"}));
    EXPECT_EQ(dispatcher.pendingCount(), 1U);
    engine.tick(0.016F);
    EXPECT_EQ(journal, (std::vector<std::string>{"sdk callback", "update",
                                                 "posted from the callback", "update"}));
}

TEST(MainThreadDispatcher, DrainingFromAnotherThreadIsRefused) {
    MainThreadDispatcher dispatcher;
    int ran = 0;
    dispatcher.post([&] { ++ran; });
    dispatcher.drain(); // this thread is now the main one
    // Left in the queue on purpose: it shows below that the refused drain ran nothing and lost
    // nothing.
    dispatcher.post([&] { ++ran; });
    bool refused = false;
    std::thread other([&] {
        try {
            dispatcher.drain();
        } catch (const std::logic_error&) {
            refused = true;
        }
        EXPECT_FALSE(dispatcher.isMainThread());
    });
    other.join();
    EXPECT_TRUE(refused);
    EXPECT_TRUE(dispatcher.isMainThread());
    EXPECT_EQ(ran, 1);
    // The waiting call runs as soon as the right thread drains.
    EXPECT_EQ(dispatcher.drain(), 1U);
}

TEST(MainThreadDispatcher, AnEngineOutlivingItsDispatcherGoesOn) {
    Engine engine;
    int ran = 0;
    {
        MainThreadDispatcher dispatcher;
        dispatcher.attach(engine);
        dispatcher.post([&] { ++ran; });
        engine.tick(0.016F);
    }
    // The dispatcher is gone by now, so this tick must not reach into it.
    engine.tick(0.016F);
    EXPECT_EQ(ran, 1);
}

TEST(MainThreadDispatcher, EveryPostFromAnyThreadWakesTheHandlerUntilItIsCleared) {
    MainThreadDispatcher dispatcher;
    std::atomic<int> wakes{0};
    // Atomic because the handler runs on whichever thread posts.
    std::atomic<int> queuedAtWake{0};
    dispatcher.setWakeHandler([&] {
        // Called after the call is queued, so what it wakes finds the work waiting.
        queuedAtWake = static_cast<int>(dispatcher.pendingCount());
        ++wakes;
    });
    std::thread poster([&] { dispatcher.post([] {}); });
    poster.join();
    EXPECT_EQ(wakes.load(), 1);
    EXPECT_EQ(queuedAtWake.load(), 1);
    dispatcher.post({}); // ignored: nothing to run, nothing to wake for
    EXPECT_EQ(wakes.load(), 1);
    // One call, not two: the empty one was never queued.
    EXPECT_EQ(dispatcher.drain(), 1U);

    // An empty handler turns waking off, but posting and draining go on as before.
    dispatcher.setWakeHandler({});
    dispatcher.post([] {});
    EXPECT_EQ(wakes.load(), 1);
    EXPECT_EQ(dispatcher.drain(), 1U);
}
