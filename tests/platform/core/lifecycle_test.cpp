/*
 * Pins down which lifecycle hooks run, in what order and on which frame. Recorder components
 * append entries to a journal, each test changes the scene or ticks the engine, and the journal is
 * then compared whole or counted. Most tests clear it after setup so that the awake and enable
 * entries do not get in the way. Awake and enable come as soon as an object is active, while start
 * waits for a tick.
 */
#include "recorder.h"

#include <gtest/gtest.h>

using namespace platform;
using coretest::Recorder;
using Journal = std::vector<std::string>;

namespace {

struct Fixture : ::testing::Test {
    Journal journal; // outlives the engine, which still reports teardown
    Engine engine;

    // Builds an object with a recorder on it. The component goes on last, after the parent and the
    // active flag are set, so whether it wakes during addComponent depends on the object's final
    // state.
    Recorder& make(const std::string& name, Transform* parent = nullptr, bool active = true) {
        GameObject& go = GameObject::create(name);
        if (parent != nullptr) {
            go.transform().setParent(parent, false);
        }
        go.setActive(active);
        return go.addComponent<Recorder>(journal);
    }
};

using Lifecycle = Fixture;

} // namespace

TEST_F(Lifecycle, AddedToActiveObjectWakesAtOnceAndStartsBeforeFirstUpdate) {
    Recorder& a = make("a");
    a.logUpdates = true;
    // Start is missing here because it waits for the next tick. In that tick it comes before
    // update, and the second tick does not repeat it.
    EXPECT_EQ(journal, (Journal{"a.awake", "a.enable"}));
    engine.tick(0.016F);
    engine.tick(0.016F);
    EXPECT_EQ(journal, (Journal{"a.awake", "a.enable", "a.start", "a.update", "a.late", "a.update",
                                "a.late"}));
}

// Each row: a sequence of actions on a parent P with child C (both with a Recorder), and the
// hooks they must produce, in order.
struct ActivationCase {
    const char* label;
    // Actions are applied from left to right, and "tick" stands for one engine frame. A string the
    // test does not recognise is passed over silently, so a typing error in a row would simply
    // leave that step out.
    std::vector<std::string> actions; // "P-" deactivate P, "P+" activate, "Cd" disable C's recorder
    Journal expected;
};

class ActivationTable : public ::testing::TestWithParam<ActivationCase> {};

TEST_P(ActivationTable, HooksFollowActivityInTheHierarchy) {
    Journal journal;
    Engine engine;
    GameObject& p = GameObject::create("P");
    GameObject& c = GameObject::create("C");
    c.transform().setParent(&p.transform(), false);
    auto& rp = p.addComponent<Recorder>(journal);
    auto& rc = c.addComponent<Recorder>(journal);
    // One frame runs before the journal is cleared so that both starts are already done; any awake
    // or start seen later would then be a wrong repeat.
    engine.tick(0.01F);
    journal.clear();
    for (const auto& action : GetParam().actions) {
        if (action == "P-") {
            p.setActive(false);
        } else if (action == "P+") {
            p.setActive(true);
        } else if (action == "C-") {
            c.setActive(false);
        } else if (action == "C+") {
            c.setActive(true);
        } else if (action == "Cd") {
            // Switches off the recorder alone and leaves the object active, unlike "C-", which
            // deactivates the whole object.
            rc.setEnabled(false);
        } else if (action == "Ce") {
            rc.setEnabled(true);
        } else if (action == "tick") {
            engine.tick(0.01F);
        } else if (action == "destroyP") {
            destroy(&p);
        }
    }
    (void)rp;
    EXPECT_EQ(journal, GetParam().expected) << GetParam().label;
}

// Deactivating P also reaches C, parent first, but hooks run only when a component's effective
// state changes. With "C-", "P-", "P+", C reports one disable and then nothing, since its own flag
// stays off. In the last row both disables come from "P-", and the destruction adds only the two
// destroy entries.
INSTANTIATE_TEST_SUITE_P(
    Core, ActivationTable,
    ::testing::Values(
        ActivationCase{"deactivating the parent disables both", {"P-"}, {"P.disable", "C.disable"}},
        ActivationCase{"reactivating enables both, no second awake or start",
                       {"P-", "P+", "tick"},
                       {"P.disable", "C.disable", "P.enable", "C.enable"}},
        ActivationCase{"an inactive child stays quiet when the parent toggles",
                       {"C-", "P-", "P+"},
                       {"C.disable", "P.disable", "P.enable"}},
        ActivationCase{"a disabled component is not enabled by activation",
                       {"Cd", "P-", "P+"},
                       {"C.disable", "P.disable", "P.enable"}},
        ActivationCase{"enabling under an inactive parent waits for activation",
                       {"P-", "Cd", "Ce", "P+"},
                       {"P.disable", "C.disable", "P.enable", "C.enable"}},
        ActivationCase{"destroy runs at the end of the frame, disable before destroy",
                       {"destroyP", "tick"},
                       {"P.disable", "C.disable", "P.destroy", "C.destroy"}},
        ActivationCase{"destroying an inactive object skips disable",
                       {"P-", "destroyP", "tick"},
                       {"P.disable", "C.disable", "P.destroy", "C.destroy"}}),
    [](const ::testing::TestParamInfo<ActivationCase>& row) { return std::to_string(row.index); });

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    make("a", nullptr, false);
    EXPECT_TRUE(journal.empty());
    engine.tick(0.01F);
    EXPECT_TRUE(journal.empty());
    // The lookup by name skips inactive objects, so the test has to reach the object through the
    // scene's root list.
    EXPECT_EQ(GameObject::find("a"), nullptr);
    engine.scene().root(0).setActive(true);
    engine.tick(0.01F);
    // Awake was held back while the object was inactive; the first activation brings awake and
    // enable, and the tick after it brings start.
    EXPECT_EQ(journal, (Journal{"a.awake", "a.enable", "a.start"}));
}

TEST_F(Lifecycle, BuildScopeWakesEverythingBeforeAnyStart) {
    engine.loadScene("test", [&] {
        GameObject& a = GameObject::create("a");
        a.addComponent<Recorder>(journal);
        GameObject& b = GameObject::create("b");
        b.transform().setParent(&a.transform(), false);
        b.addComponent<Recorder>(journal);
        EXPECT_TRUE(journal.empty()); // nothing wakes while the scene is being built
    });
    engine.tick(0.01F);
    // Awake and enable run as a pair for each object, parent before child, and the starts follow
    // only when all objects are awake.
    EXPECT_EQ(journal,
              (Journal{"a.awake", "a.enable", "b.awake", "b.enable", "a.start", "b.start"}));
}

TEST_F(Lifecycle, LoadSceneKeepsOnlyDontDestroyOnLoadRoots) {
    make("keep");
    make("drop");
    // Roots are listed in creation order, so index 0 is "keep".
    dontDestroyOnLoad(engine.scene().root(0));
    journal.clear();
    engine.loadScene("next", [] {});
    // The old scene is torn down inside loadScene, without waiting for a tick, and the kept root
    // gets no hooks at all.
    EXPECT_EQ(journal, (Journal{"drop.disable", "drop.destroy"}));
    ASSERT_EQ(engine.scene().rootCount(), 1);
    EXPECT_EQ(engine.scene().root(0).name(), "keep");
}

TEST_F(Lifecycle, FixedUpdateRunsAtTheFixedStep) {
    Recorder& a = make("a");
    a.logFixed = true;
    journal.clear();
    for (int i = 0; i < 10; ++i) {
        engine.tick(0.01F); // 0.1 s in all: five fixed steps of 0.02 s
    }
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.fixed"), 5);
}

TEST_F(Lifecycle, QuitNotifiesThenDestroysEverything) {
    make("a");
    journal.clear();
    engine.quit();
    // The quit hook comes first, while the object is still enabled, and the teardown follows in
    // its usual order.
    EXPECT_EQ(journal, (Journal{"a.quit", "a.disable", "a.destroy"}));
}

namespace {
// Counts before throwing, so the count shows that update was entered even though it never
// finishes.
struct Thrower : Behaviour {
    int updates = 0;
    void update() override {
        ++updates;
        throw std::runtime_error("boom");
    }
};
} // namespace

TEST_F(Lifecycle, ExceptionEndsOnlyThatCallbackAndIsLoggedWithTheObjectName) {
    LogCapture log;
    Debug::setQuiet(true);
    GameObject& go = GameObject::create("bad");
    auto& thrower = go.addComponent<Thrower>();
    Recorder& after = make("good");
    after.logUpdates = true;
    engine.tick(0.01F);
    engine.tick(0.01F);
    Debug::setQuiet(false);
    // Two updates in two ticks mean that a component which throws is neither disabled nor removed.
    EXPECT_EQ(thrower.updates, 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "good.update"), 2);
    EXPECT_EQ(log.count(LogSeverity::Exception), 2);
    // The log line is the exception's text followed by the name of the object in brackets.
    EXPECT_TRUE(log.contains("boom (bad)"));
}
