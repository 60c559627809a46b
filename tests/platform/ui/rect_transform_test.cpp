#include "platform/core/core.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>

using namespace platform;

namespace {

void expectNear(Vector3 a, Vector3 b, float eps = 1e-3F) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

RectTransform& makeRect(const char* name, RectTransform* parent = nullptr) {
    GameObject& go = GameObject::createWith<RectTransform>(name);
    auto& rt = static_cast<RectTransform&>(go.transform());
    if (parent != nullptr) {
        rt.setParent(parent, false);
    }
    return rt;
}

struct RectTransforms : ::testing::Test {
    Engine engine;
    // A 1000 x 500 parent with its pivot in the middle: its rect spans (-500, -250)..(500, 250).
    RectTransform& parent = makeRect("parent");
    void SetUp() override { parent.setSizeDelta({1000, 500}); }
};

struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect rect;             // local
    Vector2 localPosition; // pivot in the parent's space
};

} // namespace

TEST_F(RectTransforms, AnchorsPivotAndSizeGivePlacement) {
    const LayoutCase cases[] = {
        {"centred",
         {0.5F, 0.5F},
         {0.5F, 0.5F},
         {0.5F, 0.5F},
         {100, 50},
         {10, 20},
         {-50, -25, 100, 50},
         {10, 20}},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 50},
         {5, 5},
         {0, 0, 100, 50},
         {-495, -245}},
        {"top-right corner, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {100, 50},
         {0, 0},
         {-100, -50, 100, 50},
         {500, 250}},
        {"stretched both ways with margins",
         {0, 0},
         {1, 1},
         {0.5F, 0.5F},
         {-20, -40},
         {0, 0},
         {-490, -230, 980, 460},
         {0, 0}},
        {"stretched across the top",
         {0, 1},
         {1, 1},
         {0.5F, 1},
         {0, 80},
         {0, -10},
         {-500, -80, 1000, 80},
         {0, 240}},
        {"segment pivot at its start",
         {0.5F, 0.5F},
         {0.5F, 0.5F},
         {0, 0.5F},
         {30, 10},
         {100, 0},
         {0, -5, 30, 10},
         {100, 0}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rt = makeRect(c.name, &parent);
        rt.setAnchorMin(c.anchorMin);
        rt.setAnchorMax(c.anchorMax);
        rt.setPivot(c.pivot);
        rt.setSizeDelta(c.sizeDelta);
        rt.setAnchoredPosition(c.anchoredPosition);
        const Rect r = rt.rect();
        EXPECT_NEAR(r.x, c.rect.x, 1e-3F);
        EXPECT_NEAR(r.y, c.rect.y, 1e-3F);
        EXPECT_NEAR(r.width, c.rect.width, 1e-3F);
        EXPECT_NEAR(r.height, c.rect.height, 1e-3F);
        expectNear(rt.localPosition(), {c.localPosition.x, c.localPosition.y, 0});
        // The two descriptions of the placement agree both ways.
        rt.setLocalPosition(rt.localPosition() + Vector3{7, -3, 0});
        EXPECT_NEAR(rt.anchoredPosition().x, c.anchoredPosition.x + 7, 1e-3F);
        EXPECT_NEAR(rt.anchoredPosition().y, c.anchoredPosition.y - 3, 1e-3F);
    }
}

TEST_F(RectTransforms, StretchedChildrenFollowTheParentsSize) {
    RectTransform& panel = makeRect("panel", &parent);
    panel.setAnchorMin({0, 0});
    panel.setAnchorMax({1, 1});
    panel.setSizeDelta({0, 0});
    RectTransform& corner = makeRect("corner", &panel);
    corner.setAnchorMin({1, 1});
    corner.setAnchorMax({1, 1});
    corner.setAnchoredPosition({-10, -10});
    RectTransform& fixed = makeRect("fixed", &panel);
    fixed.setSizeDelta({40, 40});

    parent.setSizeDelta({600, 300});
    EXPECT_NEAR(panel.rect().width, 600, 1e-3F);
    EXPECT_NEAR(panel.rect().height, 300, 1e-3F);
    expectNear(corner.localPosition(), {290, 140, 0}); // grandchild followed the new corner
    EXPECT_NEAR(fixed.rect().width, 40, 1e-3F);        // fixed anchors keep their size

    parent.setPivot({0, 0}); // the parent's rect now starts at its origin
    expectNear(corner.position(), {590, 290, 0});
}

TEST_F(RectTransforms, WorldCornersOfRotatedAndScaledRects) {
    struct Case {
        const char* name;
        float parentRotation;
        Vector3 parentScale;
        float rotation;
        Vector3 scale;
        Vector3 corners[4]; // bottom-left, top-left, top-right, bottom-right
    };
    // A 100 x 20 rect with its pivot at its left middle, 200 units right of the parent's origin.
    const Case cases[] = {
        {"plain",
         0,
         {1, 1, 1},
         0,
         {1, 1, 1},
         {{200, -10, 0}, {200, 10, 0}, {300, 10, 0}, {300, -10, 0}}},
        {"turned a quarter",
         0,
         {1, 1, 1},
         90,
         {1, 1, 1},
         {{210, 0, 0}, {190, 0, 0}, {190, 100, 0}, {210, 100, 0}}},
        {"scaled twice",
         0,
         {1, 1, 1},
         0,
         {2, 2, 1},
         {{200, -20, 0}, {200, 20, 0}, {400, 20, 0}, {400, -20, 0}}},
        {"parent scaled and turned",
         90,
         {0.5F, 0.5F, 1},
         0,
         {1, 1, 1},
         {{5, 100, 0}, {-5, 100, 0}, {-5, 150, 0}, {5, 150, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parent.setLocalEulerAngles({0, 0, c.parentRotation});
        parent.setLocalScale(c.parentScale);
        RectTransform& rt = makeRect(c.name, &parent);
        rt.setPivot({0, 0.5F});
        rt.setSizeDelta({100, 20});
        rt.setAnchoredPosition({200, 0});
        rt.setLocalEulerAngles({0, 0, c.rotation});
        rt.setLocalScale(c.scale);
        Vector3 corners[4];
        rt.getWorldCorners(corners);
        for (int i = 0; i < 4; ++i) {
            expectNear(corners[i], c.corners[i]);
        }
    }
}

TEST_F(RectTransforms, HitTestFollowsRotation) {
    RectTransform& bar = makeRect("bar", &parent);
    bar.setSizeDelta({200, 20});
    bar.setLocalEulerAngles({0, 0, 45});
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0}, true},    {{60, 60}, true}, {{-60, -60}, true}, // along the diagonal
        {{90, 0}, false},  {{0, 90}, false},                     // in the unrotated rect only
        {{75, 75}, false},                                       // past its end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bar.containsWorldPoint(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
    bar.setLocalScale({0, 0, 0}); // squashed flat: hits nothing, not everything
    EXPECT_FALSE(bar.containsWorldPoint({0, 0}));
}

TEST_F(RectTransforms, ReparentingKeepsWorldOrAnchoredPlacement) {
    RectTransform& other = makeRect("other");
    other.setSizeDelta({200, 200});
    other.setAnchoredPosition({1000, 1000}); // its bottom-left corner is at (900, 900)
    RectTransform& item = makeRect("item", &parent);
    item.setAnchorMin({0, 0});
    item.setAnchorMax({0, 0});
    item.setAnchoredPosition({50, 50});

    // Local values kept: the anchored layout travels, as a UI template put under a parent.
    item.setParent(&other, false);
    EXPECT_NEAR(item.anchoredPosition().x, 50, 1e-3F);
    expectNear(item.position(), {950, 950, 0});

    // World placement kept: the anchored position is re-measured from the new anchors.
    item.setParent(&parent, true);
    expectNear(item.position(), {950, 950, 0});
    EXPECT_NEAR(item.anchoredPosition().x, 950 + 500, 1e-3F);
    EXPECT_NEAR(item.anchoredPosition().y, 950 + 250, 1e-3F);
}

TEST_F(RectTransforms, AddingARectTransformKeepsPlacementAndChildren) {
    GameObject& plain = GameObject::create("plain");
    plain.transform().setParent(&parent, false);
    plain.transform().setLocalPosition({30, 40, 5});
    GameObject::create("kid").transform().setParent(&plain.transform(), false);

    auto& rt = plain.addComponent<RectTransform>();
    EXPECT_EQ(&plain.transform(), &rt);
    expectNear(rt.localPosition(), {30, 40, 5});
    EXPECT_NEAR(rt.anchoredPosition().x, 30, 1e-3F);
    ASSERT_EQ(rt.childCount(), 1);
    EXPECT_EQ(rt.getChild(0).parent(), &rt);
}

namespace {

/// Runs `body` on a thread with a 256 KB stack, so a walk that recurses once per level of a
/// few thousand levels overflows it for certain; one that loops does not.
void onSmallStack(const std::function<void()>& body) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    auto run = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&body)),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

} // namespace

TEST_F(RectTransforms, AHierarchyDeeperThanTheStackStillMeasuresPlacesAndHitTests) {
    // Scene files cannot nest this deep, but code can; every walk up or down must loop.
    constexpr int kDepth = 5000;
    parent.setPivot({0, 0});
    RectTransform* deepest = &parent;
    for (int i = 0; i < kDepth; ++i) {
        RectTransform& next = makeRect("level");
        next.setAnchorMin({0, 0});
        next.setAnchorMax({1, 1});
        next.setPivot({0, 0});
        next.setSizeDelta({0, 0});
        next.setParent(deepest, false);
        deepest = &next;
    }
    onSmallStack([&] {
        EXPECT_NEAR(deepest->rect().width, 1000, 1e-3F); // every level stretches to its parent
        parent.setSizeDelta({800, 400});                 // relayout down the whole chain
        parent.setLocalPosition({5, 7, 0});              // and every world matrix goes stale
        parent.setLocalEulerAngles({0, 0, 90});
        EXPECT_NEAR(deepest->rect().height, 400, 1e-3F);
        expectNear(deepest->position(), {5, 7, 0});
        EXPECT_NEAR(deepest->eulerAngles().z, 90, 1e-2F);
        EXPECT_TRUE(deepest->containsWorldPoint({5 - 200, 7 + 400}));
        EXPECT_FALSE(deepest->containsWorldPoint({5 + 200, 7 + 400}));
    });

    // Destroying a hierarchy still recurses once per level: unchain it from the bottom first.
    for (Transform* level = deepest; level != &parent;) {
        Transform* up = level->parent();
        level->setParent(nullptr, false);
        level = up;
    }
}
