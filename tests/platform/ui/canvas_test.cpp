/*
 * Checks how a canvas fits a design 1080 units wide to the window, and in which order canvases and
 * the graphics below them are listed. The scale is the window width divided by 1080, and the
 * canvas height in units follows from it, so the root rect covers the whole window. The window
 * size is global state that outlives a test, so the fixture puts it back afterwards.
 */
#include "platform/core/core.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The cast is unchecked, so it holds only for objects whose transform is a RectTransform, as
// createWith<RectTransform> makes them.
RectTransform& rectOf(GameObject& go) {
    return static_cast<RectTransform&>(go.transform());
}

GameObject& child(const char* name, GameObject& parent) {
    GameObject& go = GameObject::createWith<RectTransform>(name);
    // With false the local values are kept, so the child is laid out relative to its parent
    // instead of holding its world position.
    go.transform().setParent(&parent.transform(), false);
    return go;
}

struct Canvases : ::testing::Test {
    Engine engine;
    void TearDown() override { Screen::setSize(1080, 1920); }
};

} // namespace

TEST_F(Canvases, ScalesTheDesignToTheWindowWidth) {
    struct Case {
        int width, height;
        float scale;
        float canvasHeight; // in canvas units
    };
    // 540 / 1080 gives scale 0.5, and 960 / 0.5 gives 1920 units. A window of the same width but
    // 1170 high keeps the scale and gets 2340 units.
    const Case cases[] = {
        {540, 960, 0.5F, 1920}, {1080, 1920, 1.0F, 1920}, {540, 1170, 0.5F, 2340}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // Set before the canvas is added, so the scale is expected to be right at once, without a
        // tick.
        Screen::setSize(c.width, c.height);
        GameObject& root = GameObject::createWith<RectTransform>("Canvas");
        auto& canvas = root.addComponent<Canvas>();
        EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale);
        EXPECT_NEAR(rectOf(root).rect().height, c.canvasHeight, 1e-3F);

        Vector3 corners[4];
        rectOf(root).getWorldCorners(corners); // the whole window, origin bottom left
        EXPECT_NEAR(corners[0].x, 0, 1e-3F);
        EXPECT_NEAR(corners[0].y, 0, 1e-3F);
        EXPECT_NEAR(corners[2].x, static_cast<float>(c.width), 1e-3F);
        EXPECT_NEAR(corners[2].y, static_cast<float>(c.height), 1e-3F);

        GameObject& item = child("item", root);
        rectOf(item).setAnchoredPosition({100, -200});
        // At 540 x 960 the item lands at x 270 + 50 = 320 and y 480 - 100 = 380.
        EXPECT_NEAR(item.transform().position().x, c.width * 0.5F + 100 * c.scale, 1e-3F);
        EXPECT_NEAR(item.transform().position().y, c.height * 0.5F - 200 * c.scale, 1e-3F);
        // A 100-pixel move is 100 / scale canvas units, measured from the window centre.
        const Vector2 p = canvas.screenToCanvas({c.width * 0.5F + 100, c.height * 0.5F});
        EXPECT_NEAR(p.x, 100 / c.scale, 1e-3F);
        EXPECT_NEAR(p.y, 0, 1e-3F);
        destroyImmediate(&root);
    }
}

TEST_F(Canvases, RefitsWhenTheWindowChanges) {
    Screen::setSize(1080, 1920);
    GameObject& root = GameObject::createWith<RectTransform>("Canvas");
    auto& canvas = root.addComponent<Canvas>();
    GameObject& band = child("band", root);
    // The anchors span the top edge and the pivot lies on it, so the band takes the canvas width
    // and hangs 100 units down.
    rectOf(band).setAnchorMin({0, 1});
    rectOf(band).setAnchorMax({1, 1});
    rectOf(band).setPivot({0.5F, 1});
    rectOf(band).setSizeDelta({0, 100});

    Screen::setSize(540, 1200);
    // This canvas already exists, so it gets a frame to take up the new size before anything is
    // measured.
    engine.tick(0.016F);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5F);
    Vector3 corners[4];
    rectOf(band).getWorldCorners(corners);
    EXPECT_NEAR(corners[1].y, 1200, 1e-3F); // still along the top edge
    EXPECT_NEAR(corners[2].x, 540, 1e-3F);
    // 100 units at scale 0.5 are 50 pixels, and 1200 - 50 = 1150.
    EXPECT_NEAR(corners[0].y, 1150, 1e-3F);
}

TEST_F(Canvases, GraphicsInHierarchyOrderSkippingInactiveAndDisabled) {
    GameObject& root = GameObject::createWith<RectTransform>("Canvas");
    auto& canvas = root.addComponent<Canvas>();
    GameObject& a = child("a", root);
    GameObject& a1 = child("a1", a);
    GameObject& hidden = child("hidden", root);
    GameObject& underHidden = child("underHidden", hidden);
    GameObject& b = child("b", root);
    GameObject& off = child("off", root);
    // Each child gets an image, so one absent from the result was skipped for its state and not
    // for lack of a graphic.
    for (GameObject* go : {&a, &a1, &hidden, &underHidden, &b, &off}) {
        go->addComponent<Image>();
    }
    hidden.setActive(false);
    off.getComponent<Image>()->setEnabled(false);
    a.transform().setAsLastSibling(); // a (and its child) now draw after b

    std::vector<std::string> names;
    for (Graphic* g : canvas.graphicsInDrawOrder()) {
        names.push_back(g->name());
    }
    // A parent comes before its children, so a1 is drawn over a.
    EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "a1"}));
    EXPECT_EQ(a1.getComponent<Image>()->canvas(), &canvas);
}

TEST_F(Canvases, ActiveRootCanvasesBySortingOrderThenRootOrder) {
    GameObject& first = GameObject::createWith<RectTransform>("first");
    GameObject& second = GameObject::createWith<RectTransform>("second");
    GameObject& front = GameObject::createWith<RectTransform>("front");
    GameObject& asleep = GameObject::createWith<RectTransform>("asleep");
    for (GameObject* go : {&first, &second, &front, &asleep}) {
        go->addComponent<Canvas>();
    }
    auto* frontCanvas = front.getComponent<Canvas>();
    ASSERT_NE(frontCanvas, nullptr);
    // first and second keep the order they start with, so their place among the roots decides
    // between them.
    frontCanvas->setSortingOrder(5);
    asleep.setActive(false);
    const std::vector<Canvas*> order = Canvas::activeCanvases(engine.scene());
    // Stops the test on a wrong count, because the indexing below would run past the end.
    ASSERT_EQ(order.size(), 3U);
    EXPECT_EQ(order[0]->name(), "first");
    EXPECT_EQ(order[1]->name(), "second");
    EXPECT_EQ(order[2]->name(), "front");
}
