/*
 * Checks the Extentions helpers on text, child objects, widgets, colliders and lists, then the two
 * components that hide objects and their lookup by name. Tests that need objects build a small
 * tree under a live engine, call one helper, and compare the returned pointer with the component
 * they added, so a result of the right type from the wrong object still fails. Lookups that find
 * nothing are expected to return null, not to fail.
 */
#include "framework/extentions.h"
#include "framework/framework_components.h"
#include "framework/hide_self.h"
#include "framework/object_hide_children.h"
#include "platform/core/core.h"
#include "platform/registry/component_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

using namespace inkpass;
using platform::GameObject;

namespace {

// One row of the parse table. No valid text in the table reads as 99, so a result of 99 can only
// be the default.
struct ParseCase {
    const char* text;
    int expected; // with the default 99
};

class TryParseInt : public ::testing::TestWithParam<ParseCase> {};

struct Scene : ::testing::Test {
    // Built anew for each test, before its body creates the first object.
    platform::Engine engine;

    // Children are numbered in the order of these calls, which the lookups by index rely on.
    // Returning the child lets calls nest to build deeper levels.
    GameObject& childOf(GameObject& parent, const std::string& name) {
        GameObject& child = GameObject::create(name);
        child.transform().setParent(&parent.transform(), false);
        return child;
    }
};

} // namespace

TEST_P(TryParseInt, ReadsADecimalIntOrGivesTheDefault) {
    EXPECT_EQ(Extentions::TryParseInt(GetParam().text, 99), GetParam().expected)
        << '"' << GetParam().text << '"';
}

// Blanks around the number are dropped, one sign is allowed and leading zeros stay decimal.
// Everything else must be digits: "4x" gives the default, not 4. The limits are tested on both
// sides, 2147483647 being read and 2147483648 refused, and the last text is too long even for 64
// bits.
INSTANTIATE_TEST_SUITE_P(
    Texts, TryParseInt,
    ::testing::Values(ParseCase{" 42 ", 42}, ParseCase{"4x", 99}, ParseCase{"-3", -3},
                      ParseCase{"+5", 5}, ParseCase{"007", 7}, ParseCase{"-0", 0},
                      ParseCase{"\t12\r\n", 12}, ParseCase{"", 99}, ParseCase{"  ", 99},
                      ParseCase{"-", 99}, ParseCase{"+-1", 99}, ParseCase{"1 2", 99},
                      ParseCase{"1.0", 99}, ParseCase{"0x1A", 99},
                      ParseCase{"2147483647", 2147483647}, ParseCase{"2147483648", 99},
                      ParseCase{"-2147483648", std::numeric_limits<int>::min()},
                      ParseCase{"-2147483649", 99}, ParseCase{"99999999999999999999", 99}));

TEST_F(Scene, ChildLookupsByIndexGiveNothingOutsideTheChildrenOrWithoutTheComponent) {
    GameObject& bare = GameObject::create("bare");
    for (const int index : {-1, 0, 1}) {
        EXPECT_EQ(Extentions::GetSceneObject(bare, index), nullptr) << index;
        EXPECT_EQ(Extentions::GetImage(bare, index), nullptr) << index;
    }

    GameObject& panel = GameObject::create("panel");
    // The order fixes the indices used below: image 0, button 1, plain 2. Index 3 is therefore the
    // first one past the end.
    auto& image = childOf(panel, "image").addComponent<platform::Image>();
    auto& button = childOf(panel, "button").addComponent<platform::Button>();
    GameObject& plain = childOf(panel, "plain");
    auto& label = childOf(button.gameObject(), "label").addComponent<platform::Text>();
    auto& icon = childOf(image.gameObject(), "icon").addComponent<platform::Image>();

    EXPECT_EQ(Extentions::GetSceneObject(panel, 2), &plain);
    EXPECT_EQ(Extentions::GetSceneObject(panel, 3), nullptr);
    EXPECT_EQ(Extentions::GetImage(panel, 0), &image);
    // Child 2 exists but has no Image, a different way to get null than an index out of range.
    EXPECT_EQ(Extentions::GetImage(panel, 2), nullptr);
    // Given a component, the lookup starts from that component's object and still looks at its
    // children: the result is the icon, not the image itself.
    EXPECT_EQ(Extentions::GetImage(image, 0), &icon);
    EXPECT_EQ(Extentions::GetButton(panel, 1), &button);
    EXPECT_EQ(Extentions::GetButton(panel, 0), nullptr);
    // The button's label does have a Text, but one level further down. The lookup must not descend
    // to it.
    EXPECT_EQ(Extentions::GetText(panel, 1), nullptr);
    EXPECT_EQ(Extentions::GetText(button, 0), &label);
    EXPECT_EQ(Extentions::GetText(button, 1), nullptr);
}

TEST_F(Scene, FindLooksOnlyAtDirectChildrenByName) {
    GameObject& root = GameObject::create("root");
    auto& direct = childOf(root, "Tip").addComponent<platform::Image>();
    // A grandchild of root, with an Image, so that only its depth can keep FindImage from
    // returning it.
    childOf(childOf(root, "Deep"), "Hidden").addComponent<platform::Image>();
    childOf(root, "NoImage");
    EXPECT_EQ(Extentions::FindImage(root.transform(), "Tip"), &direct);
    EXPECT_EQ(Extentions::Find<platform::Image>(root.transform(), "Tip"), &direct);
    EXPECT_EQ(Extentions::FindImage(root.transform(), "Hidden"), nullptr);
    EXPECT_EQ(Extentions::FindImage(root.transform(), "NoImage"), nullptr);
    EXPECT_EQ(Extentions::Find<platform::Button>(root.transform(), "Tip"), nullptr);
    EXPECT_EQ(Extentions::FindSceneObject(root.transform(), "Tip"), &direct.gameObject());
    EXPECT_EQ(Extentions::FindSceneObject(root.transform(), "Hidden"), nullptr);
}

TEST_F(Scene, SetActiveShowsAndHidesTheWidgetsObject) {
    auto& image = GameObject::create("img").addComponent<platform::Image>();
    Extentions::SetActive(image, false);
    EXPECT_FALSE(image.gameObject().activeSelf());
    Extentions::SetActive(image, true);
    EXPECT_TRUE(image.gameObject().activeSelf());
    // This one takes a transform where SetActive above was given a widget; the effect on the
    // object is the same.
    Extentions::SetActioe(image.transform(), false);
    EXPECT_FALSE(image.gameObject().activeSelf());
}

TEST_F(Scene, CollidersAreSizedOnlyWhenEnabledOnAdding) {
    struct Row {
        bool setEnable;
        platform::Vector2 size;
    };
    // The flag decides whether the size is applied: with false the 5 by 6 passed in is ignored and
    // the collider keeps 1 by 1. It does not decide whether the collider is on, which is expected
    // in both rows.
    for (const Row row : {Row{false, {1, 1}}, Row{true, {5, 6}}}) {
        GameObject& go = GameObject::create("c");
        EXPECT_EQ(Extentions::GetCollider2D(go), nullptr);
        Extentions::SetCollider2DEnable(go, false); // nothing to switch: no effect, no error
        Extentions::AddCollider2D(go, row.setEnable, 5, 6);
        // The size is read through the box type. The cast gives null both for no collider and for
        // one of another type, so the assertion below covers both.
        auto* collider = dynamic_cast<platform::BoxCollider2D*>(Extentions::GetCollider2D(go));
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->size().x, row.size.x);
        EXPECT_EQ(collider->size().y, row.size.y);
        EXPECT_TRUE(collider->enabled());
        Extentions::SetCollider2DEnable(go, false);
        EXPECT_FALSE(collider->enabled());
    }
}

TEST_F(Scene, GetOrAddComponentAddsOnlyWhenMissingAndEnablesOnRequest) {
    GameObject& go = GameObject::create("go");
    // Any component can stand for its object: the helper looks for the Image on the button's
    // object and adds it there.
    auto& anchor = go.addComponent<platform::Button>();
    platform::Image& added = Extentions::GetOrAddComponent<platform::Image>(anchor, false);
    EXPECT_EQ(go.getComponents<platform::Image>().size(), 1U);
    // Switched off by hand so that the next two calls can be told apart: with false the existing
    // image is returned still off, with true it is returned switched on.
    added.setEnabled(false);
    EXPECT_EQ(&Extentions::GetOrAddComponent<platform::Image>(anchor, false), &added);
    EXPECT_FALSE(added.enabled());
    EXPECT_EQ(&Extentions::GetOrAddComponent<platform::Image>(anchor, true), &added);
    EXPECT_TRUE(added.enabled());
    // Still one after three calls, so the later two added no duplicate.
    EXPECT_EQ(go.getComponents<platform::Image>().size(), 1U);
    // A component without an enabled switch is just added.
    Extentions::GetOrAddComponent<platform::BoxCollider2D>(anchor, true);
    EXPECT_NE(go.getComponent<platform::BoxCollider2D>(), nullptr);
}

TEST(Shuffle, KeepsTheElementsAndReachesEveryOrder) {
    std::vector<int> empty;
    Extentions::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{5};
    Extentions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});

    // Three elements have 3 x 2 x 1 = 6 orders. If they are equally likely, the chance that 600
    // shuffles miss one is about 1 in 10 to the 46th, so the random test does not fail by bad
    // luck.
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 600; ++i) {
        std::vector<int> list{1, 2, 3};
        Extentions::Shuffle(list);
        // Sorting a copy checks that no element was lost or doubled and leaves the shuffled order
        // intact for the set.
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
        orders.insert(list);
    }
    EXPECT_EQ(orders.size(), 6U);
}

TEST_F(Scene, HideSelfHidesItsObjectBeforeTheFirstFrame) {
    GameObject& go = GameObject::create("tip");
    go.addComponent<HideSelf>();
    EXPECT_TRUE(go.activeSelf());
    // Adding the component alone hides nothing; the object goes inactive during the first tick.
    engine.tick(0.01F);
    EXPECT_FALSE(go.activeSelf());
}

TEST_F(Scene, ObjectHideChildrenHidesDirectChildrenOnly) {
    GameObject& parent = GameObject::create("parent");
    GameObject& a = childOf(parent, "a");
    GameObject& b = childOf(parent, "b");
    GameObject& grandchild = childOf(a, "grandchild");
    // Unlike HideSelf this acts as soon as it is added, with no tick, so the children have to be
    // attached before this line.
    parent.addComponent<ObjectHideChildren>();
    EXPECT_TRUE(parent.activeSelf());
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    // activeSelf is the object's own flag, so it stays true although the parent `a` is now
    // inactive.
    EXPECT_TRUE(grandchild.activeSelf());
}

TEST(FrameworkComponents, SceneFilesCanNameTheHidingComponents) {
    platform::ComponentRegistry registry;
    registerFrameworkComponents(registry);
    platform::Engine engine;
    GameObject& go = GameObject::create("go");
    // The strings are the names a scene file would use, so changing a registered name breaks this
    // lookup. For each, the type finds nothing on the object, adds the component, then finds that
    // same one.
    for (const char* name : {"HideSelf", "ObjectHideChildren"}) {
        const platform::ComponentTypeInfo* type = registry.find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->find(go), nullptr) << name;
        platform::Component& added = type->add(go);
        EXPECT_EQ(type->find(go), &added) << name;
    }
    // Looking up by C++ type proves that each name made the class it stands for, which the loop
    // alone cannot tell.
    EXPECT_NE(go.getComponent<HideSelf>(), nullptr);
    EXPECT_NE(go.getComponent<ObjectHideChildren>(), nullptr);
}
