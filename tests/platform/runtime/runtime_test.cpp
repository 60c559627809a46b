// The runtime starts the engine services in order and stops them in reverse; one at a time,
// and nothing of it is reachable after it ends.

#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/registry/component_registry.h"
#include "platform/resources/resources.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

using namespace platform;

namespace {

// Gives true when the call throws a std::logic_error whose text contains the fragment. A
// logic_error with another text, or no throw at all, gives false. An exception of another kind,
// such as std::runtime_error, is not caught here and ends the test with its own message.
bool throwsLogicError(const std::function<void()>& call, const std::string& fragment) {
    try {
        call();
    } catch (const std::logic_error& error) {
        return std::string(error.what()).find(fragment) != std::string::npos;
    }
    return false;
}

// Writes what it still reaches while the game quits and is torn down.
struct LastWords : Behaviour {
    void onApplicationQuit() override { PlayerPrefs::setInt("quit", 1); }
    void onDestroy() override {
        // Stores 1 when both services are still there and 0 when either is gone. The reader's
        // default of -1 then means that this callback never ran, or that its write was lost.
        PlayerPrefs::setInt("destroyed", Engine::exists() && TweenManager::exists() ? 1 : 0);
    }
};

// Writes from its destructor, the last thing of a component to run.
struct DestructorWords : Behaviour {
    ~DestructorWords() override { PlayerPrefs::setInt("destructor", 1); }
};

// Deletes what an earlier run left, so that old preferences or an old trace can't make a test
// pass. The directory itself is not created again here.
std::filesystem::path freshDir(const char* name) {
    const auto dir = std::filesystem::path(INKPASS_TEST_TMP) / "runtime" / name;
    std::filesystem::remove_all(dir);
    return dir;
}

} // namespace

TEST(Runtime, OneAtATimeAndNothingOfItAfterItEnds) {
    EXPECT_FALSE(Runtime::exists());
    EXPECT_TRUE(throwsLogicError([] { (void)Runtime::current(); }, "no platform::Runtime"));
    {
        Runtime runtime;
        EXPECT_EQ(&Runtime::current(), &runtime);
        // A constructor that throws leaves no object, so no destructor runs for the second
        // runtime. The check after it would catch a constructor that had replaced the current
        // runtime before failing.
        EXPECT_TRUE(throwsLogicError([] { Runtime second; }, "is running already"));
        EXPECT_EQ(&Runtime::current(), &runtime) << "the failed second one changed nothing";
        EXPECT_EQ(&Engine::current(), &runtime.engine());
        EXPECT_EQ(&TweenManager::current(), &runtime.tweens());
        EXPECT_EQ(EventSystem::current(), &runtime.events());
    }
    EXPECT_FALSE(Runtime::exists());
    EXPECT_FALSE(Engine::exists());
    EXPECT_FALSE(TweenManager::exists());
    EXPECT_EQ(EventSystem::current(), nullptr);
    EXPECT_TRUE(throwsLogicError([] { (void)Engine::current(); }, "no engine"));
    EXPECT_TRUE(throwsLogicError([] { (void)TweenManager::current(); }, "no tween manager"));
    Input::queueTouch(0, TouchPhase::Began, {10, 10});
    Input::beginFrame(); // no event system any more: nothing to deliver to, nothing dangles
}

TEST(Runtime, StartsTheServicesTheOptionsName) {
    const auto dir = freshDir("start");
    const auto trace = dir / "trace.jsonl";
    // The trace file goes directly into this directory, so it has to exist before the runtime
    // opens the file.
    std::filesystem::create_directories(dir);
    RuntimeOptions options;
    options.assets = INKPASS_TEST_ASSETS;
    options.dataDir = (dir / "data").string();
    options.width = 540;
    options.height = 960;
    options.trace = trace.string();
    options.fixedClock = 1798034709000LL;
    {
        Runtime runtime(options);
        EXPECT_TRUE(runtime.traceOpen());
        EXPECT_EQ(Screen::width(), 540);
        EXPECT_EQ(Resources::root(), INKPASS_TEST_ASSETS);
        EXPECT_TRUE(Resources::components().contains("RectTransform"));
        // The fixed value from the options is what the clock returns while the runtime lives.
        // After the block the same call must return something else.
        EXPECT_EQ(Clock::unixMillis(), 1798034709000LL);
        EXPECT_TRUE(PlayerPrefs::isOpen());
        EXPECT_TRUE(std::filesystem::exists(dir / "data" / "prefs.sqlite3"));
        runtime.engine().tick(0.01F);
    }
    EXPECT_NE(Clock::unixMillis(), 1798034709000LL) << "the system clock again";
    EXPECT_FALSE(PlayerPrefs::isOpen());
    // Read after the block, since the runtime's end is what closes the trace. Reading earlier
    // could miss lines that are still buffered.
    std::ifstream in(trace);
    std::string first;
    ASSERT_TRUE(std::getline(in, first)) << "the trace was written and closed";
}

TEST(Runtime, TheGameStillReachesTheServicesWhileItQuitsAndWhatItWroteIsKept) {
    const auto dir = freshDir("teardown");
    RuntimeOptions options;
    options.dataDir = dir.string();
    {
        Runtime runtime(options);
        GameObject::create("keeper").addComponent<LastWords>();
        GameObject::create("late").addComponent<DestructorWords>();
        runtime.engine().tick(0.01F);
    } // quit, teardown and the store's last commit
    {
        // The second runtime opens the same data directory, so the values come from the stored
        // file and not from what the first one held in memory.
        Runtime again(options);
        EXPECT_EQ(PlayerPrefs::getInt("quit", -1), 1);
        EXPECT_EQ(PlayerPrefs::getInt("destroyed", -1), 1)
            << "the engine and the tweens were still there at onDestroy";
        EXPECT_EQ(PlayerPrefs::getInt("destructor", -1), 1) << "the store closed after the engine";
    }
}

TEST(Runtime, AMemoryStoreStartsEmptyAndKeepsTheLastRunReadable) {
    {
        // Default options name no data directory, so nothing here is carried over to the next
        // runtime.
        Runtime runtime;
        PlayerPrefs::setInt("seen", 3);
    }
    // Read with no runtime alive: the end of a run leaves its values in memory. Starting the next
    // runtime clears them, so the same key then gives the default -1.
    EXPECT_EQ(PlayerPrefs::getInt("seen", -1), 3);
    Runtime next;
    EXPECT_EQ(PlayerPrefs::getInt("seen", -1), -1);
}
