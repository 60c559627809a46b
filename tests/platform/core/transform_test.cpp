/*
 * Checks how a transform's local and world values follow each other through parenting, sibling
 * order, translation and activation. The fixture builds an engine with one moved, turned and
 * scaled parent and one plain child, both unlinked at first. The tests link them, change one side
 * and compare the other with values worked out by hand. Vectors are compared within a tolerance,
 * because rotations leave small rounding errors.
 */
#include "platform/core/core.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

void expectNear(Vector3 a, Vector3 b, float eps = 1e-4F) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct Transforms : ::testing::Test {
    // Members initialise in declaration order, so the engine exists before the two create calls
    // below run. The references own nothing.
    Engine engine;
    GameObject& parent = GameObject::create("parent");
    GameObject& child = GameObject::create("child");

    void SetUp() override {
        parent.transform().setLocalPosition({10, 0, 0});
        parent.transform().setLocalEulerAngles({0, 0, 90});
        parent.transform().setLocalScale({2, 2, 2});
        child.transform().setLocalPosition({1, 0, 0});
    }
};

} // namespace

TEST_F(Transforms, SetParentKeepingWorldPlacement) {
    child.transform().setParent(&parent.transform(), true);
    expectNear(child.transform().position(), {1, 0, 0});
    // (1,0,0) seen from a parent at (10,0,0), turned 90° about z, scaled 2: (0, 4.5, 0).
    expectNear(child.transform().localPosition(), {0, 4.5F, 0});
    // The parent's 2 times 0.5 keeps the child's world scale at 1.
    expectNear(child.transform().localScale(), {0.5F, 0.5F, 0.5F});
    expectNear(child.transform().eulerAngles(), {0, 0, 0}, 1e-3F);
}

TEST_F(Transforms, SetParentKeepingLocalValues) {
    child.transform().setParent(&parent.transform(), false);
    expectNear(child.transform().localPosition(), {1, 0, 0});
    // Local (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0), then moved by the parent's (10,
    // 0, 0).
    expectNear(child.transform().position(), {10, 2, 0});
    // And back to the root, keeping world placement.
    child.transform().setParent(nullptr, true);
    expectNear(child.transform().position(), {10, 2, 0});
    EXPECT_EQ(child.transform().parent(), nullptr);
}

TEST_F(Transforms, MovingTheParentMovesCachedChildren) {
    child.transform().setParent(&parent.transform(), false);
    (void)child.transform().position(); // fill the cache
    parent.transform().setLocalPosition({0, 0, 0});
    // A stale cache would still give (10, 2, 0), so moving the parent has to invalidate the
    // child's world position.
    expectNear(child.transform().position(), {0, 2, 0});
}

TEST_F(Transforms, SiblingOrderAndChildByIndex) {
    child.transform().setParent(&parent.transform(), false);
    GameObject& second = GameObject::create("second");
    second.transform().setParent(&parent.transform(), false);
    EXPECT_EQ(second.transform().getSiblingIndex(), 1);
    second.transform().setAsFirstSibling();
    EXPECT_EQ(&parent.transform().getChild(0), &second.transform());
    EXPECT_EQ(child.transform().getSiblingIndex(), 1);
    EXPECT_THROW((void)parent.transform().getChild(2), IndexOutOfRangeError);
    EXPECT_THROW((void)parent.transform().getChild(-1), IndexOutOfRangeError);
    EXPECT_EQ(parent.transform().find("child"), &child.transform());
}

TEST_F(Transforms, CyclesAreRefused) {
    LogCapture log;
    Debug::setQuiet(true);
    child.transform().setParent(&parent.transform(), false);
    // This would make the parent its own grandchild. The call leaves it at the root and logs one
    // error, which the capture counts even in quiet mode.
    parent.transform().setParent(&child.transform(), false);
    Debug::setQuiet(false);
    EXPECT_EQ(parent.transform().parent(), nullptr);
    EXPECT_EQ(log.count(LogSeverity::Error), 1);
}

TEST_F(Transforms, DirectionsTranslateAndLookAt) {
    Transform& t = parent.transform();
    expectNear(t.transformDirection({1, 0, 0}), {0, 1, 0}); // rotation only, no scale
    expectNear(t.transformVector({1, 0, 0}), {0, 2, 0});
    t.translate({1, 0, 0}); // along its own x, which points up in the world
    // The step is 1, not 2: translate applies the rotation but not the scale.
    expectNear(t.position(), {10, 1, 0});
    t.translate({1, 0, 0}, Space::World);
    expectNear(t.position(), {11, 1, 0});
    t.lookAt({11, 1, 5});
    expectNear(t.forward(), {0, 0, 1});
    t.lookAt({21, 1, 0});
    expectNear(t.forward(), {1, 0, 0});
}

TEST_F(Transforms, ParentActivityReachesChildren) {
    child.transform().setParent(&parent.transform(), false);
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    child.transform().setParent(nullptr);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_EQ(GameObject::find("child"), &child);
    // The lookup by name passes over inactive objects, and the parent is still switched off.
    EXPECT_EQ(GameObject::find("parent"), nullptr);
}
