/*
 * Runs a small log panel inside a real engine and checks what its label shows. Text reaches the
 * label by two paths: the data manager's queue, copied on a frame or a button click, and the
 * panel's own lines, written at once by D while output is switched on. The manager component holds
 * the flag that shows or hides the panel and passes it on to the view. The fixture builds the
 * objects unwired, so a test can choose between wired fields and lookup by name.
 */
#include "data/data_manager.h"
#include "framework/log_out_to_view_manager.h"
#include "framework/log_to_view.h"
#include "platform/core/core.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <string>

using namespace inkpass;
using platform::GameObject;

namespace {

/// A panel as the game scene has it: LogView "MenuLogView" with the label "TextViewLogOut"
/// and a refresh button, driven by a LogOutToViewManager; nothing wired until a test wires it.
struct LogView : ::testing::Test {
    // The member initialisers have already created the objects when this body runs; it only clears
    // stored preferences, turns the debug view on and builds the tree root, panel, then label and
    // button.
    LogView() {
        platform::PlayerPrefs::deleteAll();
        data()->isDebugView = true;
        panel.transform().setParent(&root.transform(), false);
        label.transform().setParent(&panel.transform(), false);
        refresh.transform().setParent(&panel.transform(), false);
    }
    ~LogView() override {
        engine.quit();
        // Closing the shared instance drops its queue, so the next test starts with an empty one.
        DataManager::Instance()->Close();
    }
    // Fetched anew on each call and not kept in a member, because after Close the next Instance
    // call returns a new manager.
    static std::shared_ptr<DataManager> data() { return DataManager::Instance(); }
    void wire() {
        view.LogView = &panel;
        view.textUI = &text;
        view.button = &button;
    }
    [[nodiscard]] std::string shown() const { return text.text(); }

    // Must stay the first member: members are initialised in declaration order, and the
    // initialisers below already create game objects. It is also destroyed last.
    platform::Engine engine;
    GameObject& root = GameObject::create("LogOutToViewManager");
    LogOutToViewManager& manager = root.addComponent<LogOutToViewManager>();
    LogToView& view = root.addComponent<LogToView>();
    GameObject& panel = GameObject::createWith<platform::RectTransform>("MenuLogView");
    GameObject& label = GameObject::createWith<platform::RectTransform>("TextViewLogOut");
    platform::Text& text = label.addComponent<platform::Text>();
    GameObject& refresh = GameObject::createWith<platform::RectTransform>("BtnLogRefresh");
    platform::Button& button = refresh.addComponent<platform::Button>();
};

} // namespace

TEST_F(LogView, TheLabelShowsTheWholeQueueEveryFrameAndOnTheButton) {
    wire();
    data()->AddLog("first");
    engine.tick(0.02F);
    EXPECT_EQ(shown(), "first\n");

    data()->AddLog("second");
    EXPECT_EQ(shown(), "first\n") << "until the next frame";
    engine.tick(0.02F);
    EXPECT_EQ(shown(), "first\nsecond\n") << "newest last, below the older lines";

    data()->AddLog("third");
    button.click();
    EXPECT_EQ(shown(), "first\nsecond\nthird\n") << "the button refreshes at once";

    // The panel's own lines show only until the refresh.
    view.IsOutLogUI(true);
    // D rewrites the label from the panel's own list, so the three queued lines vanish until the
    // next tick copies the queue back.
    view.D("own");
    EXPECT_EQ(shown(), "own\n");
    engine.tick(0.02F);
    EXPECT_EQ(shown(), "first\nsecond\nthird\n");

    // A closed data manager has no queue; the next frame reads the new one's.
    data()->Close();
    // The constructor set this flag on the instance that was just closed, so the new one needs it
    // again.
    data()->isDebugView = true;
    data()->AddLog("after");
    engine.tick(0.02F);
    EXPECT_EQ(shown(), "after\n");
}

TEST_F(LogView, ItsOwnLinesKeepTheNewestUpToTheCapacity) {
    wire();
    view.IsOutLogUI(true);
    for (int i = 1; i <= 101; ++i) {
        view.D("line " + std::to_string(i));
    }
    ASSERT_EQ(view.strLogs.size(), 100U);
    EXPECT_EQ(view.strLogs.front(), "line 2\n") << "the 101st drops the first";
    EXPECT_EQ(view.strLogs.back(), "line 101\n");
    EXPECT_EQ(shown().substr(0, 7), "line 2\n");

    // Lowering the capacity does not trim by itself; the next D does. It has to drop all 100 old
    // lines and the new one, not just a single line.
    view.iMaxCountLog = 0;
    view.D("none kept");
    EXPECT_TRUE(view.strLogs.empty());
}

TEST_F(LogView, SwitchedOffThePanelHidesAndStaysHidden) {
    // Made active first, so that the hidden panel below is the work of D and not the starting
    // state.
    panel.setActive(true);
    // Nothing wired: D finds the panel by its name.
    view.D("while off");
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(view.strLogs.empty());

    wire();
    view.IsOutLogUI(true);
    EXPECT_TRUE(panel.activeSelf());
    view.IsOutLogUI(false);
    EXPECT_FALSE(panel.activeSelf());
    // A line written while output is off must not bring the panel back.
    view.D("still off");
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(LogView, ALabelNotWiredIsFoundByNameOnce) {
    view.IsOutLogUI(true);
    view.D("found");
    // The label found by name is stored in the field, which spares later calls the search.
    EXPECT_EQ(view.textUI.get(), &text);
    EXPECT_EQ(shown(), "found\n");

    // No label under that name (it is inactive): the line is kept, nothing is reported.
    view.textUI = nullptr;
    label.setActive(false);
    platform::LogCapture log;
    view.D("kept");
    EXPECT_FALSE(view.textUI);
    EXPECT_EQ(view.strLogs.back(), "kept\n");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(LogView, TheManagerIsTheOneSwitch) {
    manager.IsOutLogUI(true);
    EXPECT_TRUE(manager.IsOutLogUI()) << "without a panel it only stores the flag";

    manager.logOut = &view;
    view.LogView = &panel;
    // Set through the field and not the setter, so the view can learn of it only when the manager
    // starts on the tick.
    manager.isOutLogUI = true;
    engine.tick(0.02F); // start: the panel takes the manager's flag
    EXPECT_TRUE(view.IsOutLogUI());
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(view.strLogs.back(), "out log ...\n");

    // The setter, unlike the field, passes the flag on at once: no tick is needed before the
    // checks.
    manager.IsOutLogUI(false);
    EXPECT_FALSE(view.IsOutLogUI());
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(LogOutToViewManager::Instance(), &manager) << "the scene's one is adopted";
}
