/*
 * Checks when a destroyed object or component really goes: destroy leaves it in place until the
 * end of the frame, while destroyImmediate acts at once. Objects made through GameObject::create
 * turn up in the scene of the fixture's engine, and engine.tick carries out the pending
 * destructions. Ref handles show whether a target is gone, and the shared journal shows how often
 * its teardown hooks ran.
 */
#include "recorder.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct Destruction : ::testing::Test {
    // Members are destroyed in reverse order, so declaring the journal first keeps it valid while
    // the engine's destructor still makes recorders write to it.
    std::vector<std::string> journal; // outlives the engine, which still reports teardown
    Engine engine;
};

} // namespace

TEST_F(Destruction, DestroyedChildStillCountsUntilTheEndOfTheFrame) {
    GameObject& parent = GameObject::create("parent");
    for (const char* n : {"c0", "c1", "c2", "c3"}) {
        GameObject::create(n).transform().setParent(&parent.transform(), false);
    }
    Ref<GameObject> c3(&parent.transform().getChild(3).gameObject());
    destroy(c3.get());
    EXPECT_EQ(parent.transform().childCount(), 4);
    EXPECT_TRUE(c3);
    EXPECT_EQ(parent.transform().getChild(3).gameObject().name(), "c3");
    engine.tick(0.01F);
    EXPECT_EQ(parent.transform().childCount(), 3);
    EXPECT_FALSE(c3);
}

TEST_F(Destruction, HandlesReadNullAndThrowOnAccess) {
    GameObject& go = GameObject::create("a");
    auto& rec = go.addComponent<coretest::Recorder>(journal);
    Ref<GameObject> object(&go);
    Ref<coretest::Recorder> component(&rec);
    // Converting a handle to a base type keeps it tied to the same component, so it must turn null
    // together with the other two.
    Ref<Behaviour> asBase = component;
    destroyImmediate(&go);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(asBase);
    // The arrow operator itself throws, so a stale handle gives a catchable error instead of
    // reading a freed object.
    EXPECT_THROW((void)object->name(), NullReferenceError);
    EXPECT_EQ(GameObject::find("a"), nullptr);
    EXPECT_EQ(engine.scene().rootCount(), 0);
}

TEST_F(Destruction, DoubleDestroyAndDestroyOfTheGoneAreHarmless) {
    GameObject& go = GameObject::create("a");
    go.addComponent<coretest::Recorder>(journal);
    destroy(&go);
    destroy(&go);
    engine.tick(0.01F);
    destroy(Ref<GameObject>().get());
    engine.tick(0.01F);
    // Two destroy calls in one frame and a later call on an empty handle still give a single
    // onDestroy.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.destroy"), 1);
}

TEST_F(Destruction, DestroyingAComponentLeavesTheObject) {
    GameObject& go = GameObject::create("a");
    auto& rec = go.addComponent<coretest::Recorder>(journal);
    destroy(&rec);
    EXPECT_NE(go.getComponent<coretest::Recorder>(), nullptr) << "still there this frame";
    engine.tick(0.01F);
    EXPECT_EQ(go.getComponent<coretest::Recorder>(), nullptr);
    EXPECT_EQ(journal.back(), "a.destroy");
    EXPECT_NE(GameObject::find("a"), nullptr);
}

namespace {
// Destroys its own object from inside update: the frame must finish safely.
struct SelfDestroyer : Behaviour {
    // Chooses between destroyImmediate and destroy, so that one type covers both paths from inside
    // update.
    bool immediate = true;
    void update() override {
        if (immediate) {
            destroyImmediate(&gameObject());
        } else {
            destroy(&gameObject());
        }
        (void)gameObject().name(); // memory is still valid until the end of the frame
    }
};
} // namespace

TEST_F(Destruction, SelfDestructionInsideACallbackIsSafe) {
    GameObject::create("a").addComponent<SelfDestroyer>();
    GameObject::create("b").addComponent<SelfDestroyer>().immediate = false;
    const auto before = Object::liveCount();
    engine.tick(0.01F);
    engine.tick(0.01F);
    EXPECT_EQ(engine.scene().rootCount(), 0);
    // An empty scene alone would not show that the memory was released; the lower live count does.
    EXPECT_LT(Object::liveCount(), before);
}

TEST_F(Destruction, FindsLiveComponentsByType) {
    GameObject& a = GameObject::create("a");
    GameObject& b = GameObject::create("b");
    b.transform().setParent(&a.transform(), false);
    auto& rec = b.addComponent<coretest::Recorder>(journal);
    EXPECT_EQ(findObjectOfType<coretest::Recorder>(), &rec);
    EXPECT_EQ(a.getComponentInChildren<coretest::Recorder>(), &rec);
    // The upward search begins at the component's own object, so it finds the Transform of b and
    // not that of its parent a.
    EXPECT_EQ(rec.getComponentInParent<Transform>(), &b.transform());
    b.setActive(false);
    EXPECT_EQ(findObjectOfType<coretest::Recorder>(), nullptr);
    // Passing true makes the search include inactive objects; without it the deactivated b would
    // be skipped, as in the search by type above.
    EXPECT_EQ(a.getComponentInChildren<coretest::Recorder>(true), &rec);
}

namespace {
// While being torn down, destroys another object at once (inside or outside the same batch).
struct TakesAnotherDown : Behaviour {
    Ref<GameObject> victim;
    std::vector<std::string>* journal = nullptr;
    void onDisable() override {
        // The handle reads null once the victim is gone, which keeps a second destruction and a
        // read of its name from happening.
        if (victim) {
            // The entry is written before the victim is destroyed, because reading its name
            // through the handle afterwards would throw.
            journal->push_back(name() + " takes " + victim->name());
            destroyImmediate(victim.get());
        }
    }
    void onDestroy() override { journal->push_back(name() + ".destroy"); }
};
} // namespace

TEST_F(Destruction, CallbacksOfABatchMayDestroyOthersImmediately) {
    GameObject& a = GameObject::create("a");
    GameObject& b = GameObject::create("b");
    GameObject& bystander = GameObject::create("bystander");
    bystander.addComponent<coretest::Recorder>(journal);
    auto& takerA = a.addComponent<TakesAnotherDown>();
    takerA.journal = &journal;
    takerA.victim = &b; // b is in the same batch
    auto& takerB = b.addComponent<TakesAnotherDown>();
    takerB.journal = &journal;
    takerB.victim = &bystander; // outside the batch
    // Drops the awake and enable entries of the bystander's recorder, so what follows comes from
    // the teardown alone.
    journal.clear();
    destroy(&a);
    destroy(&b);
    engine.tick(0.01F);
    engine.tick(0.01F);
    EXPECT_EQ(engine.scene().rootCount(), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.destroy"), 1);
    // Object b is asked for twice, by the destroy call above and by a's onDisable in the middle of
    // the batch, yet its onDestroy must run once.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.destroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "bystander.destroy"), 1);
}
