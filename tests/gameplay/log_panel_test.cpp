/*
 * Drives the log panel of the shipped scene with queued keys, taps and typed text, and reads back
 * what its label shows. Lines enter through the shared DataManager's AddLog, and the label is read
 * after a tick. F12 has to come first, because a line added while the panel is closed is not
 * queued.
 */
#include "game_fixture.h"

#include "framework/log_out_to_view_manager.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/text_input.h"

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
    game.tick();
    auto* label = game.object("TextViewLogOut")->getComponent<platform::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "after F12\n") << "collected from the key on";

    game.pressKey(platform::KeyCode::F12);
    EXPECT_FALSE(game.isShown(panel));
    game.pressKey(platform::KeyCode::F11);
    EXPECT_FALSE(game.isShown(panel)) << "only F12 switches it";
}

TEST(LogPanel, ItsFilterBoxKeepsTheLinesContainingWhatIsTypedInIt) {
    Game game;
    game.pressKey(platform::KeyCode::F12);
    auto& data = *inkpass::DataManager::Instance();
    // Drops what was queued since the panel opened, so the queue holds just the lines added below.
    data.logQueue->clear();
    // The texts overlap in steps: "zq-ads" is in the first and third, "zq-ads v" in the third
    // alone, so typing on narrows the result from two lines to one.
    for (const char* line : {"zq-ads banner shown", "zq-level 1 entered", "zq-ads video loaded"}) {
        data.AddLog(line);
    }
    game.tick();
    auto& label = game.component<platform::Text>("TextViewLogOut");
    const auto shows = [&label](const char* line) {
        return label.text().find(line) != std::string::npos;
    };
    EXPECT_TRUE(shows("zq-ads banner shown") && shows("zq-level 1 entered") &&
                shows("zq-ads video loaded"))
        << label.text();

    // The box is the input field Extentions::GetInputField finds on the panel.
    auto& box = game.component<platform::InputField>("LogOutToViewManager/MenuLogView/FilterBox");
    EXPECT_TRUE(game.isShown("LogOutToViewManager/MenuLogView/FilterBox/Placeholder"));
    game.tap("LogOutToViewManager/MenuLogView/FilterBox");
    ASSERT_TRUE(box.isFocused());
    EXPECT_TRUE(platform::TextInput::active()) << "a phone's keyboard opens";
    platform::Input::queueText("zq-ads");
    game.tick(2);
    EXPECT_EQ(label.text(), "zq-ads banner shown\nzq-ads video loaded\n");
    // Typed text is added to what the box holds, making the filter "zq-ads v".
    platform::Input::queueText(" v");
    game.tick(2);
    EXPECT_EQ(label.text(), "zq-ads video loaded\n");

    // Control stays down across the A press to select the whole text, so a single Backspace
    // empties the box. It is let go before Backspace, which then arrives as a plain key.
    platform::Input::queueKey(platform::KeyCode::LeftControl, true);
    game.pressKey(platform::KeyCode::A);
    platform::Input::queueKey(platform::KeyCode::LeftControl, false);
    game.pressKey(platform::KeyCode::Backspace);
    game.tick();
    EXPECT_EQ(box.text(), "");
    EXPECT_TRUE(shows("zq-ads banner shown") && shows("zq-level 1 entered") &&
                shows("zq-ads video loaded"))
        << "every line again: " << label.text();
    EXPECT_EQ(game.count("GameMainDrawLineFail"), 0) << "typing plays nothing";
}
