/*
 * Checks where component singletons come from, where their objects land in the scene and what ends
 * them. Apart from the first test, which shows that reads give null without a running game, the
 * tests use a fixture that owns an engine. A read adopts a component already in the scene or
 * creates an object, placed by the path the class declares. The instance, the init counters and
 * the test-mode switch are class-level and outlive a test, so tests take separate Keeper numbers
 * and the fixture resets the switch.
 */
#include "framework/singleton2.h"
#include "framework/singleton_behaviour.h"
#include "framework/singleton_behaviour_property.h"
#include "framework/singleton_creator_behaviour.h"
#include "platform/core/core.h"

#include <gtest/gtest.h>

#include <string>

using namespace inkpass;
using platform::GameObject;
using platform::Ref;

namespace fwtest {

// One class per test that keeps class-level state apart (the instance, the quit flag).
template <int N> class Keeper : public SingletonBehaviour<Keeper<N>> {
public:
    // Each N is a class with statics of its own. The count is never reset, so the totals a test
    // expects hold only while no other test uses the same N.
    static inline int initialised = 0;
    void OnSingletonInit() override { ++initialised; }
};

class SoundKeeper : public SingletonBehaviour<SoundKeeper> {};

class PathAB : public SingletonBehaviour<PathAB> {
public:
    static constexpr SingletonBehaviourPath kSingletonBehaviourPath{"A/B"};
};

// A path declared through a type derived from the path attribute counts too.
struct ManagerPath : SingletonBehaviourPath {
    using SingletonBehaviourPath::SingletonBehaviourPath;
};
class DerivedPath : public SingletonBehaviour<DerivedPath> {
public:
    static constexpr ManagerPath kSingletonBehaviourPath{"Managers/Derived"};
};

class EmptyPath : public SingletonBehaviour<EmptyPath> {
public:
    static constexpr SingletonBehaviourPath kSingletonBehaviourPath{""};
};

class DeepPath : public SingletonBehaviour<DeepPath> {
public:
    static constexpr SingletonBehaviourPath kSingletonBehaviourPath{"Root/Mid/Leaf"};
};

// Has the component base and the init hook but no Instance of its own, so
// SingletonBehaviourProperty has to hold it from outside.
class Plain : public platform::Behaviour, public ISingleton {
public:
    static inline int initialised = 0;
    void OnSingletonInit() override { ++initialised; }
};

class Controller : public Singleton2<Controller> {};

// Checked at compile time, so a break in path detection stops the build instead of failing a test.
static_assert(HasSingletonBehaviourPath<PathAB>);
static_assert(HasSingletonBehaviourPath<DerivedPath>);
static_assert(!HasSingletonBehaviourPath<SoundKeeper>);

} // namespace fwtest

namespace {

struct SceneSingletons : ::testing::Test {
    platform::Engine engine;
    // The mode is static and would leak into later tests. TearDown also runs when an ASSERT leaves
    // the test body early.
    void TearDown() override { SingletonCreatorBehaviour::IsUnitTestMode(false); }
};

// Looks through the roots only, so a hit also proves that the object has no parent. Gives the
// first match, or null.
GameObject* rootNamed(platform::Engine& engine, const std::string& name) {
    for (GameObject* root : engine.scene().roots()) {
        if (root->name() == name) {
            return root;
        }
    }
    return nullptr;
}

} // namespace

TEST(SingletonBehaviourNoEngine, GivesNothingOutsideARunningGame) {
    // Both modes must give null, and the counter still at 0 afterwards shows that no component was
    // initialised on the way.
    for (const bool testMode : {false, true}) {
        SingletonCreatorBehaviour::IsUnitTestMode(testMode);
        EXPECT_EQ(fwtest::Keeper<0>::Instance(), nullptr);
    }
    // A plain TEST has no fixture to switch the mode back.
    SingletonCreatorBehaviour::IsUnitTestMode(false);
    EXPECT_EQ(fwtest::Keeper<0>::initialised, 0);
}

TEST_F(SceneSingletons, WithNothingPresentCreatesAnObjectNamedLikeTheClassThatSurvivesLoads) {
    fwtest::SoundKeeper* instance = fwtest::SoundKeeper::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->gameObject().name(), "SoundKeeper");
    EXPECT_TRUE(instance->gameObject().dontDestroyOnLoad());
    EXPECT_EQ(fwtest::SoundKeeper::Instance(), instance);
    // The new scene brings no component, so the same instance afterwards has to be the kept object
    // carried over.
    engine.loadScene("next", [] {});
    EXPECT_EQ(fwtest::SoundKeeper::Instance(), instance);
}

TEST_F(SceneSingletons, AdoptsTheSceneComponentInitialisesItOnceAndLosesItWithItsScene) {
    using K = fwtest::Keeper<1>;
    K* placed = nullptr;
    engine.loadScene("first", [&] { placed = &GameObject::create("Placed").addComponent<K>(); });
    EXPECT_EQ(K::Instance(), placed);
    EXPECT_EQ(K::Instance(), placed);
    // Two reads, one init. The count runs on through the test: 1 for the placed component, 2 for
    // its replacement, 3 for the created one.
    EXPECT_EQ(K::initialised, 1);
    // An adopted component stays an ordinary scene object, so the next load takes it away.
    EXPECT_FALSE(placed->gameObject().dontDestroyOnLoad());

    K* next = nullptr;
    engine.loadScene("second", [&] { next = &GameObject::create("Placed2").addComponent<K>(); });
    EXPECT_EQ(K::Instance(), next);
    EXPECT_EQ(K::initialised, 2);

    engine.loadScene("third", [] {});
    K* created = K::Instance();
    ASSERT_NE(created, nullptr);
    // The name leaves out the template argument: Keeper<1> gives "Keeper".
    EXPECT_EQ(created->gameObject().name(), "Keeper");
    EXPECT_TRUE(created->gameObject().dontDestroyOnLoad());
    EXPECT_EQ(K::initialised, 3);
}

TEST_F(SceneSingletons, APathCreatesEveryMissingSegmentAndOnlyTheFirstSurvivesLoads) {
    fwtest::PathAB* instance = fwtest::PathAB::Instance();
    ASSERT_NE(instance, nullptr);
    // For "A/B" the keep mark is expected on the root A, while the component sits on B, the last
    // segment.
    GameObject* a = rootNamed(engine, "A");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->dontDestroyOnLoad());
    EXPECT_EQ(instance->gameObject().name(), "B");
    EXPECT_EQ(instance->transform().parent(), &a->transform());
}

TEST_F(SceneSingletons, APathUnderAnExistingRootAddsOnlyTheMissingChild) {
    GameObject& managers = GameObject::create("Managers");
    // A child that is already there: the count must go from 1 to 2, one added and none replaced.
    GameObject::create("Other").transform().setParent(&managers.transform(), false);
    fwtest::DerivedPath* instance = fwtest::DerivedPath::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->gameObject().name(), "Derived");
    EXPECT_EQ(instance->transform().parent(), &managers.transform());
    EXPECT_EQ(managers.transform().childCount(), 2);
    // This root was found, not created, so it gets no keep mark.
    EXPECT_FALSE(managers.dontDestroyOnLoad());
    // A second "Managers" made beside the first would give 2.
    EXPECT_EQ(engine.scene().rootCount(), 1);
}

TEST_F(SceneSingletons, AnEmptyPathPutsTheComponentOnANamedObjectOfItsOwn) {
    fwtest::EmptyPath* instance = fwtest::EmptyPath::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->gameObject().name(), "Singleton of EmptyPath");
    EXPECT_TRUE(instance->gameObject().dontDestroyOnLoad());
}

TEST_F(SceneSingletons, TestModeKeepsCreatedObjectsOutOfTheKeptSet) {
    SingletonCreatorBehaviour::IsUnitTestMode(true);
    auto* keeper = fwtest::Keeper<2>::Instance();
    ASSERT_NE(keeper, nullptr);
    EXPECT_FALSE(keeper->gameObject().dontDestroyOnLoad());
    // Without the keep mark the object goes with its scene, so the next read builds another and
    // the count goes from 1 to 2.
    engine.loadScene("next", [] {});
    EXPECT_NE(fwtest::Keeper<2>::Instance(), nullptr);
    EXPECT_EQ(fwtest::Keeper<2>::initialised, 2);
}

TEST_F(SceneSingletons, TheQuitHandlerDestroysTheInstanceAtTheEndOfTheFrame) {
    using K = fwtest::Keeper<3>;
    K* instance = K::Instance();
    // A Ref turns false once its object is destroyed, so it can still be asked after the frame,
    // when the raw pointer can't be used.
    Ref<GameObject> object(&instance->gameObject());
    EXPECT_FALSE(K::IsApplicationQuit());
    instance->onApplicationQuit();
    EXPECT_TRUE(K::IsApplicationQuit());
    EXPECT_TRUE(object);
    engine.tick(0.01F);
    EXPECT_FALSE(object);
    EXPECT_NE(K::Instance(), nullptr) << "a read after the quit began still creates one";
}

TEST_F(SceneSingletons, QuittingTheEngineSetsTheQuitFlag) {
    using K = fwtest::Keeper<5>;
    Ref<K> instance(K::Instance());
    // Unlike the direct call of the quit handler, this tears the objects down before it returns,
    // so no tick is needed.
    engine.quit();
    EXPECT_TRUE(K::IsApplicationQuit());
    EXPECT_FALSE(instance);
}

TEST_F(SceneSingletons, DestroyingAnotherComponentOfTheClassStillForgetsTheInstance) {
    using K = fwtest::Keeper<4>;
    K* instance = K::Instance();
    auto& second = GameObject::create("Second").addComponent<K>();
    platform::destroyImmediate(&second);
    // Forgotten, the instance is looked up again: the same component, initialised again.
    EXPECT_EQ(K::Instance(), instance);
    // One init for the first read and one for the read after the loss; adding the second component
    // doesn't run the hook.
    EXPECT_EQ(K::initialised, 2);
}

TEST_F(SceneSingletons, DisPoseInTestModeDestroysTheObjectAndItsAncestorsAtOnce) {
    SingletonCreatorBehaviour::IsUnitTestMode(true);
    fwtest::DeepPath* instance = fwtest::DeepPath::Instance();
    ASSERT_NE(instance, nullptr);
    Ref<GameObject> leaf(&instance->gameObject());
    // Both references are taken before DisPose, since the hierarchy can't be reached through a
    // destroyed instance.
    Ref<GameObject> root(&instance->transform().root().gameObject());
    instance->DisPose();
    EXPECT_FALSE(leaf);
    EXPECT_FALSE(root);
    EXPECT_EQ(engine.scene().rootCount(), 0);
}

TEST_F(SceneSingletons, DisPoseOutsideTestModeDestroysOnlyItsObjectAtTheEndOfTheFrame) {
    fwtest::DeepPath* instance = fwtest::DeepPath::Instance();
    Ref<GameObject> leaf(&instance->gameObject());
    Ref<GameObject> root(&instance->transform().root().gameObject());
    instance->DisPose();
    EXPECT_TRUE(leaf);
    engine.tick(0.01F);
    EXPECT_FALSE(leaf);
    EXPECT_TRUE(root);
    // Root outlived its leaf, so this read builds below it again; a new Root would make the root
    // count 2.
    fwtest::DeepPath* again = fwtest::DeepPath::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->transform().root().gameObject().name(), "Root");
    EXPECT_EQ(engine.scene().rootCount(), 1);
}

TEST_F(SceneSingletons, ThePropertyHolderCreatesOnceAndDisposeRemovesTheObject) {
    using Holder = SingletonBehaviourProperty<fwtest::Plain>;
    for (const bool testMode : {true, false}) {
        SingletonCreatorBehaviour::IsUnitTestMode(testMode);
        // Reset for each round, so the 1 expected below counts this round's creation alone.
        fwtest::Plain::initialised = 0;
        fwtest::Plain* instance = Holder::Instance();
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->gameObject().name(), "Plain");
        EXPECT_EQ(Holder::Instance(), instance);
        EXPECT_EQ(fwtest::Plain::initialised, 1);
        Ref<GameObject> object(&instance->gameObject());
        Holder::Dispose();
        EXPECT_EQ(static_cast<bool>(object), !testMode) << "destroyed at once only in test mode";
        engine.tick(0.01F);
        EXPECT_FALSE(object);
    }
}

TEST_F(SceneSingletons, Singleton2AdoptsOrCreatesAControllerAndASecondOneRemovesItself) {
    fwtest::Controller* first = fwtest::Controller::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "Controller");
    // Unlike a created SingletonBehaviour, this object isn't kept across loads.
    EXPECT_FALSE(first->gameObject().dontDestroyOnLoad());
    EXPECT_EQ(fwtest::Controller::Instance(), first);

    Ref<GameObject> intruder(&GameObject::create("Intruder"));
    // The second Controller takes down its whole object, not just itself, which is why the Ref
    // watches the GameObject.
    intruder->addComponent<fwtest::Controller>();
    engine.tick(0.01F);
    EXPECT_FALSE(intruder);
    // The intruder left no instance behind; the next read adopts the first again.
    EXPECT_EQ(fwtest::Controller::Instance(), first);

    Ref<fwtest::Controller> held(first);
    first->Close();
    engine.tick(0.01F);
    EXPECT_FALSE(held);
    fwtest::Controller* fresh = fwtest::Controller::Instance();
    ASSERT_NE(fresh, nullptr);
    // Ids are compared, not addresses, because a new component may be allocated where the
    // destroyed one was.
    EXPECT_NE(Ref<fwtest::Controller>(fresh).id(), held.id());
}
