// The game screen's buttons and the settings fly-out, on the real scene through real touches.
#include "gameplay/game_fixture.h"

#include "framework/msg_center.h"
#include "gameplay/draw_lines_use_image.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/btn_img_btn_light.h"
#include "ui/btn_img_btn_next_bg.h"
#include "ui/btn_set.h"
#include "ui/setting_toggles.h"
#include "ui/ui_game_main.h"

#include <array>

using gametest::Game;
using platform::Vector2;
using platform::Vector3;

namespace {

// Looked up by name again on each call, so no reference to the HUD of an earlier Game is kept; it
// needs a live Game with its scene loaded.
inkpass::UIGameMain& hud() {
    return testsupport::componentOf<inkpass::UIGameMain>(platform::GameObject::find("UIGameMain"),
                                                         "UIGameMain");
}

inkpass::BtnSet& settingsButton() {
    return testsupport::componentOf<inkpass::BtnSet>(&hud().btnSet->gameObject(), "btnSet");
}

/// The three toggle images, vibration first (an unset one throws).
std::array<platform::Image*, 3> toggles() {
    // The order shake, sound, music has to match the end markers listed in the fly-out test, which
    // pairs the two arrays by index.
    return {&*hud().btnShake, &*hud().btnSound, &*hud().btnMusic};
}

bool toggleArmed(platform::Image* image) {
    return testsupport::componentOf<inkpass::SettingToggle>(&image->gameObject(), image->name())
        .isClick;
}

float distance(Vector3 a, Vector3 b) {
    return Vector2::distance({a.x, a.y}, {b.x, b.y});
}

const char* const kSettings = "UIGameMain/BtnSet";

// What the fly-out's flags and toggles look like in each of its states. Whether the toggles
// take pointer events while closed or opening depends on whether they have been closed before.
enum class Hit { No, Yes, Either };
// isPressState is the direction, true from the opening tap to the closing tap, while settingsArmed
// marks rest: it is true in closed and open and false during both moves. The toggles are armed
// only when open, but stay visible until the closing move has ended.
struct FlyOutState {
    const char* name;
    bool isPressState;
    bool settingsArmed;
    bool togglesArmed;
    bool togglesShown;
    Hit togglesHit;
};

constexpr FlyOutState kClosed{"closed", false, true, false, false, Hit::Either};
constexpr FlyOutState kOpening{"opening", true, false, false, true, Hit::Either};
constexpr FlyOutState kOpen{"open", true, true, true, true, Hit::Yes};
constexpr FlyOutState kClosing{"closing", false, false, false, true, Hit::No};

// Compares all the flags in one call; the two traces add the state, the moment and the toggle's
// name to a failure message.
void expectState(const FlyOutState& state, const std::string& when) {
    SCOPED_TRACE(when + ": expected " + state.name);
    EXPECT_EQ(settingsButton().isPressState, state.isPressState);
    EXPECT_EQ(settingsButton().IsClick(), state.settingsArmed);
    for (platform::Image* toggle : toggles()) {
        SCOPED_TRACE(toggle->name());
        EXPECT_EQ(toggleArmed(toggle), state.togglesArmed);
        EXPECT_EQ(toggle->gameObject().activeInHierarchy(), state.togglesShown);
        if (state.togglesHit != Hit::Either) {
            EXPECT_EQ(toggle->raycastTarget(), state.togglesHit == Hit::Yes);
        }
    }
}

} // namespace

// Runs one full cycle and the start of a second one, because the toggles' pointer flag has a known
// value in the opening state only after a first closing.
TEST(FlyOut, WalksClosedOpeningOpenClosingClosedAndIgnoresTheSettingsButtonWhileMoving) {
    Game game;
    ASSERT_TRUE(game.loaded);
    const float move = hud().moveTime;
    // Taken before any tap: the toggles have to come back to this point, the settings button's
    // own.
    const Vector3 home = hud().btnSet->transform().position();
    expectState(kClosed, "at start");

    game.tap(kSettings);
    game.tap(kSettings); // a quick second tap: ignored, but still the click sound
    expectState(kOpening, "after a double tap");
    EXPECT_GE(game.played("Sounds/btn"), 1);

    game.wait(move);
    expectState(kOpen, "once the moves are over");
    const std::array<platform::Transform*, 3> markers{hud().endShake.get(), hud().endSound.get(),
                                                      hud().endMusic.get()};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_LT(distance(toggles()[i]->transform().position(), markers[i]->position()), 0.5F);
        EXPECT_FLOAT_EQ(toggles()[i]->alpha(), 1.0F);
    }

    game.tap(kSettings);
    game.tap(kSettings);
    expectState(kClosing, "right after the closing tap");
    game.wait(move);
    expectState(kClosed, "once the moves back are over");
    for (platform::Image* toggle : toggles()) {
        EXPECT_LT(distance(toggle->transform().position(), home), 0.5F);
        EXPECT_FLOAT_EQ(toggle->alpha(), 0.0F);
    }

    game.tap(kSettings);
    expectState(kOpening, "opening again, from under the settings button");
    for (platform::Image* toggle : toggles()) {
        // kOpening leaves this flag open, so it is checked here, where the toggles have been
        // closed once.
        EXPECT_FALSE(toggle->raycastTarget()) << "closed toggles take no taps until they are out";
    }
    game.tick();
    // One frame into the move the toggle still has to be near the button, which shows that it
    // starts from there and not from its end marker.
    EXPECT_LT(distance(toggles()[0]->transform().position(), home), 60.0F);
}

// A toggle's scene path and the PlayerPrefs key that its switch is stored under.
struct ToggleCase {
    const char* path;
    const char* key;
};

// GoogleTest finds this overload through the argument's type and uses it to print the parameter in
// failures; without it the struct would show as raw bytes.
void PrintTo(const ToggleCase& c, std::ostream* os) {
    *os << c.path;
}

class FlyOutToggle : public ::testing::TestWithParam<ToggleCase> {};

// Each case taps a toggle three times: during the opening move, when only the sound may follow,
// then twice when open, which must store 1 with img2 and then 0 with img1.
TEST_P(FlyOutToggle, TakesClicksOnlyWhenOpenAndThenFlipsItsStoredSwitchAndPicture) {
    Game game;
    const char* path = GetParam().path;
    game.tap(kSettings);
    game.wait(0.15F); // still moving: the click sounds and changes nothing
    auto* image = &game.component<platform::Image>(path);
    auto* toggle = &game.component<inkpass::SettingToggle>(path);
    // Taken after the settings tap, whose click plays the same sound, so the counts below cover
    // the toggle's taps alone.
    const auto before = game.played("Sounds/btn");
    game.tap(path);
    EXPECT_EQ(game.played("Sounds/btn"), before + 1);
    EXPECT_FALSE(platform::PlayerPrefs::hasKey(GetParam().key));
    EXPECT_EQ(image->sprite(), toggle->img1);

    game.wait(hud().moveTime);
    game.tap(path);
    // The fallback of -1 is neither switch value, so a key that was never written cannot pass for
    // 0 or 1.
    EXPECT_EQ(platform::PlayerPrefs::getInt(GetParam().key, -1), 1);
    EXPECT_EQ(image->sprite(), toggle->img2);
    game.wait(0.2F);
    game.tap(path);
    EXPECT_EQ(platform::PlayerPrefs::getInt(GetParam().key, -1), 0);
    EXPECT_EQ(image->sprite(), toggle->img1);
    EXPECT_EQ(game.played("Sounds/btn"), before + 3) << "every toggle tap sounds";
}

INSTANTIATE_TEST_SUITE_P(Ui, FlyOutToggle,
                         ::testing::Values(ToggleCase{"UIGameMain/BtnShake", "shake_mute"},
                                           ToggleCase{"UIGameMain/BtnSound", "effect_mute"},
                                           ToggleCase{"UIGameMain/BtnMusic", "music_mute"}));

TEST(FlyOut, AToggleStartsAsTheStoredSwitchSoItsFirstClickDoesWhatItShows) {
    // The switch is stored as muted before the game starts. A toggle that began as unmuted would
    // store 1 on its first click, as the test above shows for an empty store; one that has read
    // the 1 stores 0.
    Game game(1080, 1920, {{"music_mute", 1}});
    game.tap(kSettings);
    game.wait(hud().moveTime + 0.1F);
    auto* music = &game.component<inkpass::BtnMusic>("UIGameMain/BtnMusic");
    auto* image = &*hud().btnMusic;
    EXPECT_FALSE(music->isMusic);
    EXPECT_EQ(image->sprite(), music->img2) << "music is off, and the toggle says so";
    game.tap("UIGameMain/BtnMusic");
    EXPECT_FALSE(inkpass::SoundManager::MusicIsOff());
    EXPECT_EQ(platform::PlayerPrefs::getInt("music_mute", -1), 0);
    EXPECT_EQ(image->sprite(), music->img1);
}

// currentlevel holds the last level passed, not the one on screen. Stored 4 means level 5 is
// played; passing it stores 5, and the next-level tap loads set 6 and shows 6 while the stored
// number stays 5.
TEST(NextLevel, ADoubleTapLeadsOnOnceAndTheHudReturnsToPlaying) {
    Game game(1080, 1920, {{"currentlevel", 4}, {"newplayer", 0}});
    game.passLevel();
    ASSERT_EQ(game.count("GameMainDrawLIneComplete"), 1);
    EXPECT_EQ(platform::PlayerPrefs::getInt("currentlevel", -1), 5) << "the pass is stored";
    EXPECT_EQ(hud().txtLevel->text(), "关卡 5") << "while the passed level stays on screen";
    game.wait(1.0F);
    // Drops what was recorded while loading and passing level 5, so each count below starts from
    // zero.
    game.messages.clear();
    game.messageArgs.clear();
    game.levelSets.clear();

    // The point is kept because the button is hidden once it has been used. The second tap hits
    // the same spot and must neither lead on again nor reach the returning hint button.
    const Vector2 next = game.centre("UIGameMain/BtnNext");
    game.press(next);
    game.release(next);
    game.press(next);
    game.release(next);
    EXPECT_EQ(game.count("GameMainClickNextLevelBtn"), 1);
    ASSERT_FALSE(game.messageArgs.empty());
    EXPECT_EQ(game.messageArgs.front(), "[5]") << "the number of the level just passed";
    EXPECT_EQ(game.count("GameMainClickLightTipBtn"), 0) << "the second tap asks for no hint";
    EXPECT_EQ(game.played("Sounds/nextLevelBtn"), 1);
    EXPECT_EQ(platform::PlayerPrefs::getInt("currentlevel", -1), 5);
    EXPECT_EQ(game.levelSets, std::vector<int>{6});
    EXPECT_EQ(hud().txtLevel->text(), "关卡 6");

    EXPECT_FALSE(game.isShown("UIGameMain/BtnNext"));
    EXPECT_FLOAT_EQ(hud().btnNext->transform().localScale().x, inkpass::UIGameMain::kHiddenScale);
    EXPECT_TRUE(game.isShown("UIGameMain/BtnLight"));
    EXPECT_FALSE(game.isShown("UIGameMain/ImgRight"));
    EXPECT_FALSE(game.gameManager().IsPass());
    EXPECT_EQ(game.answerCenters().size(), 3U) << "the new set's answers are in place";
    game.wait(1.0F);
    EXPECT_NEAR(hud().btnLight->transform().localScale().x, 1.0F, 1e-3F);

    // And the new level plays: its pass shows the next-level button again.
    game.passLevel();
    EXPECT_EQ(game.count("GameMainDrawLIneComplete"), 1);
    EXPECT_TRUE(game.isShown("UIGameMain/BtnNext"));
}

// No level is stored, so level 1 comes first. levelSets holds four entries for three passes, the
// first being the set loaded at the start, and currentlevel ends at 3, the last one passed, with
// set 4 loaded.
TEST(NextLevel, WalksSeveralLevelsWithNewTipsOnlyAtTheSecond) {
    Game game;
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(hud().txtLevel->text(), "关卡 " + std::to_string(level));
        EXPECT_EQ(game.isShown("UIGameMain/LevelTops1"), level == 1);
        EXPECT_EQ(game.isShown("UIGameMain/LevelTops2"), level == 2);
        game.passLevel();
        game.wait(1.0F);
        game.tap("UIGameMain/BtnNext");
    }
    EXPECT_EQ(game.levelSets, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(game.count("GameMainClickNextLevelBtn"), 3);
    EXPECT_EQ(game.count("GameMainDrawLineFail"), 0);
    EXPECT_EQ(platform::PlayerPrefs::getInt("currentlevel", -1), 3);
}

// The button disarms at the first accepted tap. Neither a short wait nor the reward arms it again,
// which is why the tap after the reward is still not counted; the next level does.
TEST(HintButton, AsksOncePerLevelAndReArmsWhenTheNextLevelStarts) {
    Game game(1080, 1920, {{"currentlevel", 2}, {"newplayer", 0}});
    game.wait(1.0F);
    const auto sounds = game.played("Sounds/btn");
    game.tap("UIGameMain/BtnLight");
    EXPECT_EQ(game.count("GameMainClickLightTipBtn"), 1);
    EXPECT_EQ(game.played("Sounds/btn"), sounds + 1);
    game.wait(0.3F);
    game.tap("UIGameMain/BtnLight");
    EXPECT_EQ(game.count("GameMainClickLightTipBtn"), 1);
    EXPECT_EQ(game.played("Sounds/btn"), sounds + 1) << "a disarmed hint button is silent";

    // The hint video's reward reveals the answers, and leaves the button disarmed.
    inkpass::MsgCenter<>::Broadcast(inkpass::MessageEventType::GameMainClickLightTipBtnReturn);
    platform::Transform* answers = game.scenePicture().GoAnswers().get();
    ASSERT_NE(answers, nullptr);
    // Each answer's first child is what the reveal has to show; activeInHierarchy also fails if a
    // parent of it is still hidden.
    for (int i = 0; i < answers->childCount(); ++i) {
        EXPECT_TRUE(answers->getChild(i).getChild(0).gameObject().activeInHierarchy());
    }
    game.tap("UIGameMain/BtnLight");
    EXPECT_EQ(game.count("GameMainClickLightTipBtn"), 1);

    game.passLevel();
    game.wait(1.0F);
    game.tap("UIGameMain/BtnNext");
    game.wait(1.0F);
    game.tap("UIGameMain/BtnLight");
    EXPECT_EQ(game.count("GameMainClickLightTipBtn"), 2) << "armed again at the next level";
}

TEST(HintButton, GrowsForAMomentEveryTenSecondsOfBeingShown) {
    Game game;
    platform::Transform& light = hud().btnLight->transform();
    game.wait(9.9F);
    EXPECT_NEAR(light.localScale().x, 1.0F, 1e-3F);
    game.wait(0.35F); // the pulse starts at 10 s
    EXPECT_NEAR(light.localScale().x, 1.15F, 0.01F) << "grown over 0.3 s";
    game.wait(8 * gametest::kFrame);
    EXPECT_NEAR(light.localScale().x, 1.0F, 0.01F) << "and back over 0.1 s";
}

TEST(HintButton, OnceUsedItNeitherBlinksNorPulsesUntilTheNextLevel) {
    Game game(1080, 1920, {{"currentlevel", 2}, {"newplayer", 0}});
    auto& light = game.component<inkpass::BtnImgBtnLight>("UIGameMain/BtnLight");
    auto* image = &game.component<platform::Image>("UIGameMain/BtnLight");
    game.wait(10.1F); // the pulse is under way
    // Makes sure that the button really is enlarged before the tap; at scale 1 the check that the
    // pulse stops would prove nothing.
    ASSERT_GT(light.transform().localScale().x, 1.01F);
    game.tap("UIGameMain/BtnLight");
    ASSERT_EQ(game.count("GameMainClickLightTipBtn"), 1);
    EXPECT_FLOAT_EQ(light.transform().localScale().x, 1.0F) << "the pulse stops at once";
    for (int frame = 0; frame < 12 * 60; ++frame) { // two pulse periods, forty blinks
        game.tick();
        ASSERT_EQ(image->sprite(), light.img1) << "frame " << frame;
        ASSERT_FLOAT_EQ(light.transform().localScale().x, 1.0F) << "frame " << frame;
    }

    game.passLevel();
    game.wait(1.0F);
    game.tap("UIGameMain/BtnNext");
    game.wait(1.0F); // popped in again
    bool blinked = false;
    // One second holds several 0.3 s blink periods, so img2 has to turn up; the loop ends at the
    // first sight of it.
    for (int frame = 0; frame < 60 && !blinked; ++frame) {
        game.tick();
        blinked = image->sprite() == light.img2;
    }
    EXPECT_TRUE(blinked) << "blinks again on the next level";
    bool pulsed = false;
    // The button has already been back for a second or so, so ten more seconds are enough to cross
    // its next ten-second mark.
    for (int frame = 0; frame < 10 * 60 && !pulsed; ++frame) {
        game.tick();
        pulsed = light.transform().localScale().x > 1.01F;
    }
    EXPECT_TRUE(pulsed) << "and pulses again";
}

// A blinking control's scene path and the seconds between its picture swaps.
struct BlinkCase {
    const char* path;
    float period;
};

void PrintTo(const BlinkCase& c, std::ostream* os) {
    *os << c.path << " every " << c.period << " s";
}

class Blink : public ::testing::TestWithParam<BlinkCase> {};

// Looks at the picture three times: three frames short of one period, at one period and at two.
// For a 0.3 s control that is just before 0.3 s, at 0.3 s and at 0.6 s.
TEST_P(Blink, SwapsToTheSecondPictureAfterOnePeriodAndBackAfterTwo) {
    Game game(1080, 1920, {{"currentlevel", 3}, {"newplayer", 0}});
    // The prefix also matches the button's Star child, which needs the passed level just the same.
    if (std::string(GetParam().path).starts_with("UIGameMain/BtnNext")) {
        game.passLevel(); // the next-level button shows once the level is passed
    }
    auto* image = &game.component<platform::Image>(GetParam().path);
    const auto first = image->sprite();
    ASSERT_NE(first, nullptr);
    // Blinking starts with the control's first frame; step to just before a period from it.
    game.wait(GetParam().period - 3 * gametest::kFrame);
    EXPECT_EQ(image->sprite(), first);
    game.wait(3 * gametest::kFrame);
    const auto second = image->sprite();
    EXPECT_NE(second, first);
    game.wait(GetParam().period);
    EXPECT_EQ(image->sprite(), first);
}

INSTANTIATE_TEST_SUITE_P(Ui, Blink,
                         ::testing::Values(BlinkCase{"UIGameMain/BtnSet", 0.5F},
                                           BlinkCase{"UIGameMain/BtnLight", 0.3F},
                                           BlinkCase{"UIGameMain/BtnNext", 0.3F},
                                           BlinkCase{"UIGameMain/BtnNext/Star", 0.3F}));

// A failed video and a failed interstitial open the same notice. A second failure while it is open
// changes nothing, so one OK closes it, and a later failure can open it again.
TEST(NoAdNotice, AFailureShowsItOnceAndOkClosesItSilently) {
    Game game;
    ASSERT_FALSE(game.isShown("UIGameMain/NoADLoad"));
    inkpass::MsgCenter<>::Broadcast(inkpass::MessageEventType::ADVideoPlayFail);
    EXPECT_TRUE(game.isShown("UIGameMain/NoADLoad"));
    inkpass::MsgCenter<>::Broadcast(inkpass::MessageEventType::ADInsterstitialPlayFail);
    EXPECT_TRUE(game.isShown("UIGameMain/NoADLoad"));
    game.tap("UIGameMain/ImageBGDrawLine/go_GameSceneImg");
    EXPECT_EQ(game.count("GameMainDrawLineFail"), 0)
        << "the open notice keeps taps off the picture";

    auto data = inkpass::DataManager::Instance();
    // Lets the idle time build up first, so the small sleepWaitTime after the tap is the tap's
    // doing.
    game.wait(1.0F);
    const auto sounds = game.sounds.size();
    game.tap("UIGameMain/NoADLoad/Panel/BtnOK");
    EXPECT_FALSE(game.isShown("UIGameMain/NoADLoad"));
    EXPECT_EQ(game.sounds.size(), sounds) << "OK makes no sound";
    EXPECT_LT(data->sleepWaitTime, 0.05F);

    inkpass::MsgCenter<>::Broadcast(inkpass::MessageEventType::ADInsterstitialPlayFail);
    EXPECT_TRUE(game.isShown("UIGameMain/NoADLoad"));
}

TEST(HudButtons, TouchesOnThemCountAsActivity) {
    Game game;
    auto data = inkpass::DataManager::Instance();
    for (const char* path : {"UIGameMain/BtnBuy", "UIGameMain/BtnSet", "UIGameMain/BtnLight"}) {
        SCOPED_TRACE(path);
        game.wait(2.0F);
        ASSERT_GT(data->sleepWaitTime, 1.9F);
        game.press(game.centre(path));
        EXPECT_LT(data->sleepWaitTime, 0.05F);
        // Holding for a second gives the idle time room to grow again, so the release has to count
        // as activity in its own right.
        game.wait(1.0F);
        game.release(game.centre(path));
        EXPECT_LT(data->sleepWaitTime, 0.05F);
    }
}

TEST(HudButtons, AControlWithoutItsHudOrLoaderSaysSoAndTheGameGoesOn) {
    Game game;
    platform::LogCapture log;
    // Orphan lies outside UIGameMain although the scene has one, so the control cannot be going by
    // a scene-wide name search.
    auto& orphan = platform::GameObject::createWith<platform::RectTransform>("Orphan");
    orphan.addComponent<inkpass::BtnSet>();
    auto& lost = platform::GameObject::createWith<platform::RectTransform>("Lost");
    // The loader stays alive and is only renamed, before the component is added, so the lookup by
    // name misses while the object itself is still there.
    testsupport::present(game.object("LevelManager"), "LevelManager").setName("SomeOtherName");
    lost.addComponent<inkpass::BtnImgBtnNextBG>();
    game.tick();
    EXPECT_TRUE(log.contains("Orphan, not find UIGameMain."));
    EXPECT_TRUE(log.contains("Lost, not find LevelManager."));
    EXPECT_EQ(log.count(platform::LogSeverity::Exception), 0);
}

TEST(HudButtons, WithoutTheBrushPanelTheDrawingKeepsItsOwnBrushAndThePacingGoesNowhere) {
    using Json = nlohmann::ordered_json;
    // The scene is edited as JSON before loading: UIGameMain loses both the panel object and the
    // field that refers to it, so no link is left dangling.
    auto setup = gametest::GameSetup::withAssets(gametest::sceneCopy("no_panel", [](Json& scene) {
        for (auto& object : scene["objects"]) {
            if (object["name"] != "UIGameMain") {
                continue;
            }
            for (auto& component : object["components"]) {
                component.erase("brushColorPlane");
            }
            auto& children = object["children"];
            for (auto it = children.begin(); it != children.end(); ++it) {
                if ((*it)["name"] == "PlaneBrushColor") {
                    // Erasing makes the iterator invalid, so the loop has to stop right after it.
                    children.erase(it);
                    break;
                }
            }
        }
    }));
    // Choices that have no effect without the panel: brush 3 and colour 4 must not reach the
    // drawing, which keeps brush_0 and red.
    setup.savedInts = {{"currentbrushid", 3}, {"currentcolorid", 4}};
    // Opened before the game is built, so exceptions logged while the scene loads are counted too.
    platform::LogCapture log;
    Game game(setup);
    ASSERT_TRUE(game.loaded);
    auto& drawing = game.component<inkpass::DrawLinesUseImage>("ImageBGDrawLine");
    EXPECT_EQ(drawing.lineColor, (platform::Color{1.0F, 0.0F, 0.0F, 1.0F})) << "its own red";
    EXPECT_EQ(drawing.imgBrush->sprite(), platform::Resources::loadSprite("UI/brush_0"));
    EXPECT_EQ(log.count(platform::LogSeverity::Exception), 0);

    game.tap("UIGameMain/BtnBrush"); // nothing to open: that tap alone fails
    EXPECT_EQ(log.count(platform::LogSeverity::Exception), 1);
    game.passLevel();
    EXPECT_EQ(game.count("GameMainDrawLIneComplete"), 1) << "and the game goes on";
}
