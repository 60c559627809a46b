/*
 * Toggles the log panel by key in a loaded game and checks that lines given to AddLog are dropped
 * before the first F12 and shown in the panel's label after it.
 */
#include "game_fixture.h"

#include "framework/log_out_to_view_manager.h"
#include "platform/ui/text.h"

using gametest::Game;

TEST(LogPanel, F12ShowsAndHidesThePanelOfTheShippedScene) {
    Game game;
    ASSERT_TRUE(game.loaded);
    const char* panel = "LogOutToViewManager/MenuLogView";
    ASSERT_FALSE(game.isShown(panel));
    auto& data = *inkpass::DataManager::Instance();
    data.AddLog("before");
    EXPECT_TRUE(data.logQueue->empty()) << "the shipped scene collects no lines";

    game.pressKey(platform::KeyCode::F12);
    EXPECT_TRUE(game.isShown(panel));
    EXPECT_TRUE(inkpass::LogOutToViewManager::Instance()->IsOutLogUI());
    data.AddLog("after F12");
    // The label is read a frame after AddLog, which gives the queued line time to reach it.
    game.tick();
    auto* label = game.object("TextViewLogOut")->getComponent<platform::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "after F12\n") << "collected from the key on";

    game.pressKey(platform::KeyCode::F12);
    EXPECT_FALSE(game.isShown(panel));
    game.pressKey(platform::KeyCode::F11);
    EXPECT_FALSE(game.isShown(panel)) << "only F12 switches it";
}
