/*
 * Watches clickable controls over many frames and checks the trace lines written when one is
 * shown, hidden or moved. The fixture's observer turns each line of kind "ui" into a string of op,
 * path, position and size; tests change the scene, run frames and compare what take() returns.
 * Boxes are in window pixels measured from the top left, while world positions start at the bottom
 * left, so expected y values are 960 minus the top edge.
 */
#include "platform/core/core.h"
#include "platform/tween/tweening.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control_trace.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

/// A 540x960 window (canvas scale 0.5) with the control trace and an observer of its lines.
struct Controls : ::testing::Test {
    // The body runs once the members below are built, so canvas and lines can be used here. The
    // window is sized before the Canvas is added, which makes the scale 0.5 from the start.
    Controls() {
        Screen::setSize(540, 960);
        canvas.addComponent<Canvas>();
        observer = Trace::addObserver([this](const Trace::Fields& line) {
            if (line.value("kind", "") == "ui") {
                lines.push_back(line.value("op", "") + " " + line.value("path", "") + " " +
                                std::to_string(line.value("x", -1)) + "," +
                                std::to_string(line.value("y", -1)) + " " +
                                std::to_string(line.value("w", -1)) + "x" +
                                std::to_string(line.value("h", -1)));
            }
        });
    }
    // The observer writes to lines through this, so it is cut off before any member is torn down.
    ~Controls() override {
        observer.disconnect();
        Screen::setSize(1080, 1920);
    }

    /// A child of `parent` at canvas position (x, y) from the centre, w x h canvas units.
    GameObject& add(const char* name, Transform& parent, float x, float y, float w, float h) {
        GameObject& go = GameObject::createWith<RectTransform>(name);
        go.transform().setParent(&parent, false);
        auto& rect = static_cast<RectTransform&>(go.transform());
        rect.setAnchoredPosition({x, y});
        rect.setSizeDelta({w, h});
        go.addComponent<Image>();
        return go;
    }
    GameObject& button(const char* name, float x, float y) {
        GameObject& go = add(name, canvas.transform(), x, y, 200, 100);
        go.addComponent<Button>();
        return go;
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine.tick(1.0F / 60.0F);
        }
    }
    // Leaves the buffer empty, so each comparison sees only the lines written since the previous
    // call.
    std::vector<std::string> take() { return std::exchange(lines, {}); }

    // The engine is declared first because tweens and controls are constructed from it; they are
    // also destroyed before it.
    Engine engine;
    TweenManager tweens{engine};
    ControlTrace controls{engine};
    GameObject& canvas = GameObject::createWith<RectTransform>("Canvas");
    std::vector<std::string> lines;
    Connection observer;
};

} // namespace

TEST_F(Controls, ShownOnceWithItsWindowBoxFromTheTopLeftAndOnlyForClickHandlers) {
    button("Play", 100, 200);
    add("Picture", canvas.transform(), 0, 0, 400, 400); // an image that takes no clicks
    // Three frames but one line: a control that has not changed is not reported again.
    frames(3);
    // Centre (270 + 50, 480 + 100), 100 x 50 pixels: left 270, top 960 - 605.
    EXPECT_EQ(take(), std::vector<std::string>{"shown Canvas/Play 270,355 100x50"});
}

TEST_F(Controls, FollowsActivityOfTheObjectItsParentsAndTheHandler) {
    GameObject& panel = add("Panel", canvas.transform(), 0, 0, 600, 600);
    panel.setActive(false);
    GameObject& ok = add("Ok", panel.transform(), 0, -100, 200, 100);
    ok.addComponent<Button>();
    GameObject& other = button("Other", 0, 400);
    frames();
    // Ok has a handler but sits in an inactive panel, so only Other appears. Its centre is (270,
    // 680), so its top is 960 - 705 = 255.
    EXPECT_EQ(take(), std::vector<std::string>{"shown Canvas/Other 220,255 100x50"});

    panel.setActive(true);
    frames();
    EXPECT_EQ(take(), std::vector<std::string>{"shown Canvas/Panel/Ok 220,505 100x50"});
    ok.getComponent<Button>()->setEnabled(false);
    frames();
    // Disabling the handler is enough to hide the control, even though its object and image stay
    // active.
    EXPECT_EQ(take(), std::vector<std::string>{"hidden Canvas/Panel/Ok 220,505 100x50"});
    ok.getComponent<Button>()->setEnabled(true);
    panel.setActive(false);
    frames();
    EXPECT_TRUE(take().empty()) << "enabled again, but inside an inactive panel";

    destroy(other);
    frames();
    // The line for a destroyed object still names its path and last box.
    EXPECT_EQ(take(), std::vector<std::string>{"hidden Canvas/Other 220,255 100x50"});
}

TEST_F(Controls, AMoveIsReportedOnceItHasSettledAtItsEndBox) {
    GameObject& go = button("Toggle", 0, 0);
    frames();
    take();
    doMove(go.transform(), {470, 880, 0}, 0.5F); // window pixels, origin bottom left
    // 15 frames are a quarter of a second, half the tween. The 20 after that pass its end at frame
    // 30 and leave a few in which the box stands still.
    frames(15);
    EXPECT_TRUE(take().empty()) << "nothing while it moves";
    frames(20);
    EXPECT_EQ(take(), std::vector<std::string>{"moved Canvas/Toggle 420,55 100x50"});
    frames(10);
    EXPECT_TRUE(take().empty()) << "a box that stays says nothing more";

    // A short slow move spends its tail creeping under a pixel a frame: still one line.
    doMove(go.transform(), {510, 880, 0}, 1.0F).setEase(Ease::OutQuart);
    frames(70);
    EXPECT_EQ(take(), std::vector<std::string>{"moved Canvas/Toggle 460,55 100x50"});

    // A pop from a tiny scale is shown small and moved when it has grown.
    go.setActive(false);
    go.transform().setLocalScale({0.01F, 0.01F, 0.01F});
    go.transform().setPosition({470, 880, 0});
    // Lets the deactivation be reported, so that take() can discard it before the pop starts.
    frames();
    take();
    go.setActive(true);
    doScale(go.transform(), 1.0F, 0.3F);
    frames(30);
    const auto popped = take();
    ASSERT_EQ(popped.size(), 2U);
    // At scale 0.01 the box would be 1 pixel wide; it is already 12 because the tween has advanced
    // before the box is measured.
    EXPECT_EQ(popped[0], "shown Canvas/Toggle 464,77 12x6") << "as it stands at the frame's end";
    EXPECT_EQ(popped[1], "moved Canvas/Toggle 420,55 100x50");
}

TEST_F(Controls, WritesNothingWhileTheTraceIsOffAndReportsAnewWhenItComesBack) {
    button("Play", 0, 0);
    frames();
    ASSERT_EQ(take().size(), 1U);
    observer.disconnect();
    // The rest of the test depends on no other observer keeping the trace on.
    ASSERT_FALSE(Trace::enabled());
    frames(2);
    observer = Trace::addObserver([this](const Trace::Fields& line) {
        if (line.value("kind", "") == "ui") {
            lines.push_back(line.value("op", "") + " " + line.value("path", ""));
        }
    });
    frames();
    // The button never changed, yet it is shown again, so a new observer learns what is already on
    // screen.
    EXPECT_EQ(take(), std::vector<std::string>{"shown Canvas/Play"});
}
