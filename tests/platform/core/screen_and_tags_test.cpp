/*
 * Checks how the safe area follows from the screen size and insets, and how tag lookups walk the
 * hierarchy. The screen values are static, so tests that change the insets clear them afterwards.
 */
#include "platform/core/core.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct SafeAreaCase {
    const char* name;
    int width;
    int height;
    // The order is top, right, bottom, left.
    ScreenInsets insets;
    Rect expected;
};

class SafeArea : public ::testing::TestWithParam<SafeAreaCase> {
protected:
    // Runs after each row and restores the shared screen state, even when an expectation has
    // failed.
    ~SafeArea() override {
        Screen::setSafeAreaInsets({});
        Screen::setSize(1080, 1920);
    }
};

TEST_P(SafeArea, IsTheScreenLessItsInsetsWithTheOriginBottomLeft) {
    const SafeAreaCase& c = GetParam();
    Screen::setSize(c.width, c.height);
    Screen::setSafeAreaInsets(c.insets);
    EXPECT_EQ(Screen::safeArea(), c.expected);
}

// For "AllEdges" the origin is left 20 and bottom 40, the width 540 - 10 - 20 = 510 and the height
// 960 - 80 - 40 = 840. Negative insets count as zero. In the last row the height would be 200 -
// 150 - 150 = -100 and is held at 0, while the origin stays at the bottom inset.
INSTANTIATE_TEST_SUITE_P(
    Cases, SafeArea,
    ::testing::Values(SafeAreaCase{"None", 540, 960, {}, {0, 0, 540, 960}},
                      SafeAreaCase{"Notch", 540, 960, {80, 0, 0, 0}, {0, 0, 540, 880}},
                      SafeAreaCase{"AllEdges", 540, 960, {80, 10, 40, 20}, {20, 40, 510, 840}},
                      SafeAreaCase{"NegativeIsNone", 540, 960, {-5, 0, 0, -3}, {0, 0, 540, 960}},
                      SafeAreaCase{
                          "LargerThanTheScreen", 100, 200, {150, 0, 150, 0}, {0, 150, 100, 0}}),
    [](const ::testing::TestParamInfo<SafeAreaCase>& param) { return param.param.name; });

TEST(SafeAreaSize, FollowsTheScreenSize) {
    Screen::setSafeAreaInsets({60, 0, 30, 0});
    Screen::setSize(540, 960);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 30, 540, 870}));
    Screen::setSize(1080, 1920);
    // The insets survive the resize and are not scaled: 1920 - 60 - 30 = 1830.
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 30, 1080, 1830}));
    Screen::setSafeAreaInsets({});
}

TEST(Tags, FindTheFirstActiveObjectWithTheTagInHierarchyOrder) {
    Engine engine;
    GameObject& a = GameObject::create("A");
    GameObject& b = GameObject::create("B");
    GameObject& child = GameObject::create("Child");
    child.transform().setParent(&a.transform());
    EXPECT_EQ(a.tag(), "Untagged");
    child.setTag("Player");
    b.setTag("Player");
    EXPECT_TRUE(b.compareTag("Player"));
    EXPECT_EQ(GameObject::findWithTag("Player"), &child);
    // The child was created after B but comes first, because the walk finishes A's subtree before
    // it goes on to the next root.
    EXPECT_EQ(GameObject::findGameObjectsWithTag("Player"), (std::vector<GameObject*>{&child, &b}));
    a.setActive(false); // the child goes inactive with it
    EXPECT_EQ(GameObject::findWithTag("Player"), &b);
    destroyImmediate(&b);
    EXPECT_EQ(GameObject::findWithTag("Player"), nullptr);
    EXPECT_EQ(GameObject::findWithTag(""), nullptr);
}

} // namespace
