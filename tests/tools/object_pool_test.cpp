/*
 * Drives ObjectPool inside a headless world: a factory makes objects on demand, giveBack parks
 * them inactive up to a cap, and take hands out a parked one before making another. The made
 * counter tells a reuse from a new object, while the pool's own counts show how many are out and
 * how many are idle. Later tests cover misuse, objects destroyed without the pool being told,
 * hooks, and a pool built from a loaded template. Ordinary destruction is deferred, so some checks
 * read destroyPending rather than expect the object to be gone.
 */
#include "tools/object_pool.h"

#include "platform/resources/resources.h"
#include "platform/resources/template.h"
#include "support/test_files.h"
#include "tools_fixture.h"

#include <gtest/gtest.h>

namespace {

using inkpass::ObjectPool;
using platform::GameObject;

/// Counts the wake and enable calls its object gets.
class Lifecycle : public platform::Behaviour {
public:
    void awake() override { ++awakes; }
    void onEnable() override { ++enables; }
    void onDisable() override { ++disables; }
    int awakes = 0;
    int enables = 0;
    int disables = 0;
};

// World is the base class, so the engine exists before the pool is built and outlives it on
// teardown.
struct Pooled : toolstest::World {
    ObjectPool pool{"Dots",
                    [this]() -> GameObject& {
                        ++made;
                        GameObject& go = GameObject::create("Dot");
                        go.addComponent<Lifecycle>();
                        return go;
                    },
                    2};
    // Declared after pool and so initialised after it: a factory call during the pool's
    // construction would have its count reset to 0.
    int made = 0;
};

TEST(ObjectPool, TakesReusesAndKeepsNoMoreThanItsCap) {
    Pooled world;
    GameObject& parent = GameObject::create("Parent");
    GameObject& a = world.pool.take(&parent.transform());
    GameObject& b = world.pool.take(&parent.transform());
    GameObject& c = world.pool.take();
    EXPECT_EQ(world.made, 3);
    EXPECT_TRUE(a.activeInHierarchy());
    EXPECT_EQ(a.transform().parent(), &parent.transform());
    EXPECT_EQ(c.transform().parent(), nullptr);
    EXPECT_EQ(world.pool.countActive(), 3);

    world.pool.giveBack(a);
    world.pool.giveBack(b);
    world.pool.giveBack(c); // over the cap of 2 idle: destroyed
    EXPECT_FALSE(a.activeInHierarchy());
    // Giving back also detaches a and b from the parent they were taken with.
    EXPECT_EQ(parent.transform().childCount(), 0);
    EXPECT_EQ(world.pool.countInactive(), 2);
    EXPECT_EQ(world.pool.countActive(), 0);
    EXPECT_TRUE(c.destroyPending());

    // Reused, not made again, and woken only once.
    GameObject& again = world.pool.take(&parent.transform());
    // Either idle object will do, as the reuse order is left open; c is ruled out because it was
    // destroyed.
    EXPECT_TRUE(&again == &a || &again == &b);
    EXPECT_EQ(world.made, 3);
    EXPECT_TRUE(again.activeInHierarchy());
    // Made active, parked, taken, given back, taken: woken once, enabled at each take.
    auto* life = again.getComponent<Lifecycle>();
    ASSERT_NE(life, nullptr);
    EXPECT_EQ(life->awakes, 1);
    EXPECT_EQ(life->enables, 3);
    EXPECT_EQ(life->disables, 2);
}

TEST(ObjectPool, PrewarmFillsUpToTheCapAndClearEmptiesIt) {
    Pooled world;
    world.pool.prewarm(5);
    // The request for 5 is cut to the cap of 2.
    EXPECT_EQ(world.made, 2);
    EXPECT_EQ(world.pool.countInactive(), 2);
    world.pool.take();
    world.pool.take();
    EXPECT_EQ(world.made, 2);
    // With two objects out, prewarm still adds one: the cap limits idle objects, not the total,
    // which is now 3.
    world.pool.prewarm(1);
    EXPECT_EQ(world.pool.countInactive(), 1);
    world.pool.clear();
    EXPECT_EQ(world.pool.countInactive(), 0);
    EXPECT_EQ(world.pool.countAll(), 2); // the two still taken
    world.pool.setMaxSize(0);
    EXPECT_EQ(world.pool.maxSize(), 0);
}

TEST(ObjectPool, ForeignOrTwiceGivenBackObjectsAreLoggedAndLeftAlone) {
    Pooled world;
    platform::LogCapture log;
    GameObject& stranger = GameObject::create("Stranger");
    world.pool.giveBack(stranger);
    EXPECT_TRUE(stranger.activeSelf());
    GameObject& dot = world.pool.take();
    world.pool.giveBack(dot);
    // A second idle entry for dot would let two later takes hand out the same object, so the idle
    // count must stay at 1.
    world.pool.giveBack(dot);
    EXPECT_EQ(world.pool.countInactive(), 1);
    EXPECT_EQ(log.count(platform::LogSeverity::Error), 2);
    EXPECT_TRUE(log.contains("Stranger is not from this pool"));
    EXPECT_TRUE(log.contains("Dot was given back already"));
}

TEST(ObjectPool, ObjectsDestroyedElsewhereDropOut) {
    Pooled world;
    GameObject& idle = world.pool.take();
    GameObject& taken = world.pool.take();
    world.pool.giveBack(idle);
    // Destruction is immediate here, so both references dangle from now on and only the pool may
    // be asked about them.
    platform::destroyImmediate(&idle);
    platform::destroyImmediate(&taken);
    EXPECT_EQ(world.pool.countAll(), 0);
    GameObject& fresh = world.pool.take();
    EXPECT_EQ(world.made, 3);
    EXPECT_TRUE(fresh.activeInHierarchy());
}

TEST(ObjectPool, HooksRunOnTakeAndGiveBack) {
    Pooled world;
    int takes = 0;
    int returns = 0;
    world.pool.onTake([&](GameObject&) { ++takes; });
    world.pool.onGiveBack([&](GameObject& go) {
        ++returns;
        EXPECT_TRUE(go.activeSelf()); // still as it was used
    });
    world.pool.giveBack(world.pool.take());
    world.pool.take();
    EXPECT_EQ(takes, 2);
    EXPECT_EQ(returns, 1);
}

TEST(ObjectPool, APoolOfTemplateCopies) {
    const auto root = testsupport::freshDir("tools", "pool_template");
    testsupport::writeFile(root / "Spark.prefab.json",
                           R"({"name": "Spark", "children": [{"name": "Glow"}]})");
    platform::Resources::setRoot(root.string());
    // The cache is static, so a Spark loaded earlier under another root could be served instead of
    // the file just written.
    platform::Resources::clearCache();
    toolstest::World world;
    auto pool = ObjectPool::ofTemplate(platform::Resources::loadTemplate("Spark"), 4);
    pool->prewarm(3);
    GameObject& spark = pool->take();
    EXPECT_EQ(spark.name(), "Spark");
    EXPECT_EQ(spark.transform().childCount(), 1);
    EXPECT_EQ(pool->countInactive(), 2);
    // An inactive holder keeps the idle copies out of the way, and goes with the pool; the
    // taken copy stays.
    const auto holders = [&world] {
        int n = 0;
        for (GameObject* r : world.engine.scene().roots()) {
            n += r->name() == "Pool: Spark" && !r->activeSelf() && !r->destroyPending() ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(holders(), 1);
    pool.reset();
    // The holder's destruction may still be pending after the reset; the tick lets the engine
    // finish it.
    world.tick();
    EXPECT_EQ(holders(), 0);
    EXPECT_FALSE(spark.destroyPending());
    platform::Resources::clearCache();
}

} // namespace
