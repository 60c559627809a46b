/*
 * Plays the drawing puzzle through simulated touches, from loading a level to passing, failing and
 * moving on. A Game loads the scene from saved integers and an asset root, and the tests then
 * steer it with strokes, waits and ticks. They judge it by the recorded messages, sounds and
 * vibrations and by which scene objects show. DataManager, PlayerPrefs and the quit request are
 * reached through static calls, so saved values go in before the Game is built. Two helpers write
 * altered asset roots, for catalogues of another length and for levels that cannot be played.
 */
#include "game_fixture.h"

#include "framework/msg_center.h"
#include "gameplay/level_manger.h"
#include "platform/ui/image.h"
#include "platform/ui/particle_effect.h"
#include "platform/ui/text.h"

#include <filesystem>
#include <fstream>

using gametest::Game;
using platform::Vector2;

namespace {

// Extends the line running from `from` to `p` by `by` beyond `p`. With from (0,0), p (10,0) and by
// 5 the distance 10 grows to 15, giving (15,0). Called with two answer centres it yields a start
// outside the first area, on the side facing away from the second, so the stroke really enters
// that area. The two points must differ, or there is no direction to extend.
Vector2 away(Vector2 p, Vector2 from, float by) {
    Vector2 d = p - from;
    return from + d.normalized() * (d.magnitude() + by);
}

} // namespace

TEST(PuzzleLoop, AStrokeThroughAllThreeAreasPassesWhenTheFingerLifts) {
    Game game;
    ASSERT_TRUE(game.loaded);
    const auto areas = game.answerCenters();
    ASSERT_EQ(areas.size(), 3U);
    platform::Transform& surface =
        testsupport::present(game.object("ImageBGDrawLine"), "ImageBGDrawLine").transform();
    // Taken before the press, because the drawn segments become children of the same surface; the
    // later checks measure against this number.
    const int fixedChildren = surface.childCount();

    game.press(game.emptyPoint());
    game.moveTo(game.emptyPoint(), areas[0]);
    game.moveTo(areas[0], areas[1]);
    game.moveTo(areas[1], areas[2]);
    // The pass is decided while the finger is still down, but its marks and message wait for the
    // lift. That is why the state is checked on both sides of release().
    EXPECT_TRUE(game.gameManager().IsPass()) << "the third entry meets the rule";
    EXPECT_FALSE(game.isShown("UIGameMain/ImgRight")) << "nothing shows before the lift";
    EXPECT_GT(surface.childCount(), fixedChildren + 10) << "segments are drawn under the finger";

    game.release(areas[2]);
    EXPECT_TRUE(game.isShown("UIGameMain/ImgRight"));
    EXPECT_TRUE(game.isShown("UIGameMain/BtnNext"));
    EXPECT_FALSE(game.isShown("UIGameMain/BtnLight"));
    EXPECT_TRUE(game.isShown("UIGameMain/ParticlePassLevel"));
    EXPECT_TRUE(Game::effectPlaying("Sounds/right"));
    EXPECT_EQ(game.count("GameMainDrawLIneComplete"), 1);
    EXPECT_EQ(game.count("GameMainDrawLineFail"), 0);
    EXPECT_EQ(game.vibrations, 0);
    EXPECT_TRUE(game.isShown("UIGameMain/ImageBGDrawLine/go_GameSceneImg/Image"));
    EXPECT_FALSE(game.isShown("UIGameMain/ImageBGDrawLine/go_GameSceneImg/ImageBG"));
    // Removed segments remain children of the surface until the frame has run, so the count is
    // compared after a tick.
    game.tick();
    EXPECT_EQ(surface.childCount(), fixedChildren) << "the line is removed at the lift";
    game.wait(2.5F);
    EXPECT_FALSE(game.isShown("UIGameMain/ParticlePassLevel")) << "the celebration ends";
}

TEST(PuzzleLoop, TwoAreasFailWithSoundMarkAndVibrationAndTheCountStartsOver) {
    Game game;
    const auto areas = game.answerCenters();
    ASSERT_EQ(areas.size(), 3U);
    // Two distinct areas are entered, one short of the three that a pass takes.
    game.stroke({away(areas[0], areas[1], 150), areas[0], areas[1]});
    EXPECT_EQ(game.count("GameMainDrawLineFail"), 1);
    EXPECT_TRUE(Game::effectPlaying("Sounds/wrong"));
    EXPECT_EQ(game.vibrations, 1);
    EXPECT_TRUE(game.isShown("UIGameMain/ImgWrong"));
    EXPECT_EQ(game.gameManager().lineInPointCount, 0);
    // The two waits bracket the 0.5 s of the mark: at 0.4 s it still shows, at 0.6 s it is gone.
    game.wait(0.4F);
    EXPECT_TRUE(game.isShown("UIGameMain/ImgWrong"));
    game.wait(0.2F);
    EXPECT_FALSE(game.isShown("UIGameMain/ImgWrong")) << "the wrong mark stays 0.5 s";

    // The next stroke has to enter three areas again: one more is not enough.
    game.stroke({away(areas[2], areas[1], 150), areas[2]});
    EXPECT_EQ(game.count("GameMainDrawLineFail"), 2);
    EXPECT_FALSE(game.gameManager().IsPass());
}

TEST(PuzzleLoop, AnAreaCrossedTwiceCountsOnce) {
    Game game;
    const auto areas = game.answerCenters();
    ASSERT_EQ(areas.size(), 3U);
    const Vector2 outside = away(areas[0], areas[1], 200);
    // Area 0 is entered twice and area 1 once. That makes three entries but two different areas,
    // so counting the repeat would turn this failure into a pass.
    game.stroke({outside, areas[0], outside, areas[0], areas[1]});
    EXPECT_EQ(game.count("GameMainDrawLineFail"), 1);
    EXPECT_EQ(game.count("GameMainDrawLIneComplete"), 0);
}

TEST(PuzzleLoop, StrokesAfterAPassDoNothing) {
    Game game;
    const auto areas = game.answerCenters();
    game.stroke({away(areas[0], areas[1], 150), areas[0], areas[1], areas[2]});
    ASSERT_EQ(game.count("GameMainDrawLIneComplete"), 1);
    // Two strokes follow the pass: one through empty picture, which would fail on an open level,
    // and one through the three areas, which would pass. Neither may add a message or a vibration.
    game.stroke({game.emptyPoint(), away(game.emptyPoint(), areas[1], 100)});
    game.stroke({away(areas[0], areas[1], 150), areas[0], areas[1], areas[2]});
    EXPECT_EQ(game.count("GameMainDrawLineFail"), 0);
    EXPECT_EQ(game.count("GameMainDrawLIneComplete"), 1);
    EXPECT_EQ(game.vibrations, 0);
}

TEST(PuzzleLoop, TheThirdCountedPassAsksForAnInterstitialAndTheCelebrationWaits) {
    Game game;
    auto data = inkpass::DataManager::Instance();
    data->playerData.lineLevelCount = 2; // two passes counted already this run
    const auto areas = game.answerCenters();
    game.stroke({away(areas[0], areas[1], 150), areas[0], areas[1], areas[2]});
    // The pass raises the count from 2 to 3, which makes the game ask. Nothing answers the request
    // here, so the celebration stays held back until the test sends the reply itself.
    EXPECT_EQ(game.count("GamePassLevelSetCount"), 1);
    EXPECT_FALSE(data->isShowAD);
    EXPECT_FALSE(data->isShowInstertitialBySleepWait);
    EXPECT_TRUE(game.isShown("UIGameMain/ImgRight")) << "the pass itself shows at once";
    EXPECT_FALSE(game.isShown("UIGameMain/ParticlePassLevel")) << "the celebration waits";

    // Stands in for the interstitial closing. The celebration is checked without a tick in
    // between, so it has to start within the broadcast.
    inkpass::MsgCenter<>::Broadcast(inkpass::MessageEventType::GamePassLevelSetCountReturn);
    EXPECT_TRUE(game.isShown("UIGameMain/ParticlePassLevel"));
}

TEST(PuzzleLoop, FifteenIdleSecondsMakeThePassAskForAnInterstitial) {
    Game game;
    // Just over the 15 s limit. The pass counter is left as it was loaded, so the request comes
    // from the idle time and not from a third pass.
    game.wait(15.1F);
    const auto areas = game.answerCenters();
    game.stroke({away(areas[0], areas[1], 150), areas[0], areas[1], areas[2]});
    EXPECT_EQ(game.count("GamePassLevelSetCount"), 1);
}

// `savedLevel` is the stored index and counts from 0, while `expectedSet` is the number of the
// picture set and counts from 1.
struct SetCase {
    int savedLevel;
    int expectedSet;
};

class LevelSets : public ::testing::TestWithParam<SetCase> {};

TEST_P(LevelSets, TheLevelIndexPicksItsPictureSetAndAnnouncesItOnce) {
    Game game(1080, 1920, {{"currentlevel", GetParam().savedLevel}, {"newplayer", 0}});
    ASSERT_EQ(game.levelSets.size(), 1U);
    EXPECT_EQ(game.levelSets[0], GetParam().expectedSet);
    ASSERT_EQ(game.count("GameMainJoinNewLevel"), 1);
    // `messageArgs` runs parallel to `messages`, so the position of the name in one gives its
    // arguments in the other. The assertion on the count above guarantees that the search finds an
    // entry. The arguments are recorded as bracketed text, for example "[30]" for set 30.
    EXPECT_EQ(game.messageArgs[static_cast<std::size_t>(
                  std::find(game.messages.begin(), game.messages.end(), "GameMainJoinNewLevel") -
                  game.messages.begin())],
              "[" + std::to_string(GetParam().expectedSet) + "]");
    EXPECT_EQ(game.answerCenters().size(), 3U);
    auto* bottom = &game.component<platform::Image>("ImageBG");
    ASSERT_NE(bottom->sprite(), nullptr);
}

// The cases sit at the ends of the catalogue's range: index 0 gives set 1, index 29 gives set 30,
// and index 30 wraps around to set 1.
INSTANTIATE_TEST_SUITE_P(Gameplay, LevelSets,
                         ::testing::Values(SetCase{0, 1}, SetCase{29, 30}, SetCase{30, 1}));

namespace {

/// An asset root like the build's whose catalogue lists only `levels` levels (none: no file).
std::string catalogueCopy(const std::string& name, int levels) {
    namespace fs = std::filesystem;
    // The edit callback changes nothing, since just the root folder around the scene is wanted.
    const std::string root = gametest::sceneCopy(name, [](nlohmann::ordered_json&) {});
    const fs::path datas = fs::path(root) / "Datas";
    // Removing a symbolic link leaves its target alone. Were the link kept, the catalogue written
    // below would land in the build's own folder.
    fs::remove(datas); // the link to the build's folder: this one gets its own
    fs::create_directory(datas);
    for (const auto& entry : fs::directory_iterator(fs::path(INKPASS_TEST_ASSETS) / "Datas")) {
        if (entry.path().filename() != "levels.json") {
            fs::create_symlink(entry.path(), datas / entry.path().filename());
        }
    }
    // With `levels` at 0 no levels.json exists in the new folder, which gives the unreadable
    // catalogue. Otherwise entry n names the resources of set n, so the sets in use are the first
    // `levels` ones of the build.
    if (levels > 0) {
        nlohmann::ordered_json catalogue{{"note", "short"}, {"levels", nlohmann::json::array()}};
        for (int n = 1; n <= levels; ++n) {
            const std::string set = std::to_string(n);
            catalogue["levels"].push_back({{"lv", n},
                                           {"rs",
                                            {{"bottom", "Vellum_Level" + set + "-1"},
                                             {"top", "Vellum_Level" + set + "-2"},
                                             {"answer", "ImageAnswers" + set}}}});
        }
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a Game can read it.
        std::ofstream(datas / "levels.json") << catalogue.dump(1);
    }
    return root;
}

} // namespace

TEST(PuzzleLoop, LevelsCycleThroughTheSetsTheCatalogueLists) {
    const std::string two = catalogueCopy("two_levels", 2);
    // The set is the index modulo the number of levels, plus 1. With two levels, index 1 gives 2,
    // index 2 gives 1, and index 5 gives 5 % 2 + 1 = 2.
    for (const auto& [saved, expected] : std::vector<std::pair<int, int>>{{1, 2}, {2, 1}, {5, 2}}) {
        gametest::GameSetup setup = gametest::GameSetup::withAssets(two);
        setup.savedInts = {{"currentlevel", saved}, {"newplayer", 0}};
        Game game(setup);
        ASSERT_EQ(game.levelSets.size(), 1U);
        EXPECT_EQ(game.levelSets[0], expected) << "level index " << saved;
    }
    gametest::GameSetup none = gametest::GameSetup::withAssets(catalogueCopy("no_levels", 0));
    none.savedInts = {{"currentlevel", 7}, {"newplayer", 0}};
    // Capturing starts before the Game is built, because the catalogue is already needed while the
    // scene loads.
    platform::LogCapture log;
    Game game(none);
    ASSERT_EQ(game.levelSets.size(), 1U);
    EXPECT_EQ(game.levelSets[0], 1);
    // The extra frames give a repeated complaint the chance to appear; the totals below must stay
    // at one line per problem.
    game.tick(30);
    int unread = 0;
    int empty = 0;
    for (const auto& line : log.lines()) {
        unread += line.text.find("levels.json: cannot be read") != std::string::npos ? 1 : 0;
        empty += line.text.find("the level catalogue lists no level") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(unread, 1) << "one line for the bad file, however often the levels are counted";
    EXPECT_EQ(empty, 1);
}

TEST(PuzzleLoop, ASetAlreadyEnteredIsNotAnnouncedAgain) {
    // A returning player at index 30 who has entered set 1 before.
    platform::PlayerPrefs::deleteAll();
    Game game(1080, 1920, {{"currentlevel", 30}, {"newplayer", 0}});
    // Forgets what was recorded while the scene loaded, so the count at the end covers the second
    // load alone.
    game.messages.clear();
    auto& loader = game.component<inkpass::LevelManger>("LevelManager");
    // The picture is emptied and a frame run before loading again. The index has not moved, so the
    // loader enters set 1 a second time.
    game.scenePicture().ResetAllDataAndState();
    game.tick();
    loader.loadNextLevel();
    EXPECT_EQ(game.count("GameMainJoinNewLevel"), 0);
}

TEST(PuzzleLoop, BackTwiceWithinTheConfirmWindowQuits) {
    {
        // Each half has a Game in its own scope, so the first one is gone, along with its pending
        // back press, before the second starts.
        Game game;
        game.pressKey(platform::KeyCode::Escape);
        game.wait(0.2F);
        EXPECT_FALSE(platform::Application::isQuitRequested());
        game.pressKey(platform::KeyCode::Escape);
        EXPECT_TRUE(platform::Application::isQuitRequested());
    }
    // The request outlives the Game that raised it. Left standing, it would make the check in the
    // second half fail.
    platform::Application::clearQuitRequest();
    {
        Game game;
        game.pressKey(platform::KeyCode::Escape);
        game.wait(0.4F);
        // Home counts as a back press like Escape. Coming 0.4 s after the first it is too late to
        // confirm, so it opens a new confirm window, which the flag below shows.
        game.pressKey(platform::KeyCode::Home);
        EXPECT_FALSE(platform::Application::isQuitRequested())
            << "0.4 s apart is two first presses";
        EXPECT_TRUE(game.gameManager().isClickExitButton);
    }
    platform::Application::clearQuitRequest();
}

TEST(PuzzleLoop, ANewPlayerAtTheFirstLevelReportsTheGameStartHalfASecondIn) {
    Game game;
    const double start = platform::Time::time();
    game.wait(0.6F);
    ASSERT_EQ(game.count("GameStartSendToAD"), 1);
    const auto at = std::find(game.messages.begin(), game.messages.end(), "GameStartSendToAD");
    // `messageTimes` is indexed like `messages`, and the count asserted above makes sure the entry
    // exists.
    const double when = game.messageTimes[static_cast<std::size_t>(at - game.messages.begin())];
    // Accepts times from four frames short of half a second up to half a second. `start` is read
    // after the Game has been built, so frames that ran during the building have already used up
    // part of the delay.
    EXPECT_NEAR(when - start, 0.5 - 2 * gametest::kFrame, 2 * gametest::kFrame);
}

TEST(PuzzleLoop, AReturningPlayerSendsNoGameStart) {
    Game game(1080, 1920, {{"currentlevel", 3}, {"newplayer", 0}});
    // Twice the half second after which a new player's message goes out, so a late one would be
    // caught too.
    game.wait(1.0F);
    EXPECT_EQ(game.count("GameStartSendToAD"), 0);
}

TEST(PuzzleLoop, AHalfWidthScreenStillMapsTheStrokeOntoTheAreas) {
    Game game(540, 960);
    const auto areas = game.answerCenters();
    ASSERT_EQ(areas.size(), 3U);
    // The window is half of 1080 by 1920 in both directions, so the lead-in outside the first area
    // shrinks as well, from 150 to 80 pixels.
    game.stroke({away(areas[0], areas[1], 80), areas[0], areas[1], areas[2]}, 6.0F);
    EXPECT_EQ(game.count("GameMainDrawLIneComplete"), 1);
}

TEST(PuzzleLoop, ShownHintMarkersRockOutAndBackForever) {
    Game game;
    game.scenePicture().ShowAnswers();
    platform::Transform& marker = game.scenePicture().GoAnswers()->getChild(0).getChild(0);
    ASSERT_TRUE(marker.gameObject().activeInHierarchy());
    // Euler angles are read as 0 to 360, so a swing to the negative side appears as a large value.
    // Anything above 180 is moved down a full turn: 310 becomes -50.
    auto zAngle = [&] {
        float z = marker.eulerAngles().z;
        return z > 180.0F ? z - 360.0F : z;
    };
    game.wait(0.3F);
    EXPECT_NEAR(zAngle(), -50.0F, 3.0F) << "out to the swing angle in 0.3 s";
    game.wait(0.3F);
    EXPECT_NEAR(zAngle(), 0.0F, 3.0F) << "and back";
    // Half of the next outward swing. The bound of -10 is loose on purpose of shape: it asks for a
    // swing clearly under way, not for a certain angle on the curve.
    game.wait(0.15F);
    EXPECT_LT(zAngle(), -10.0F) << "the next swing follows at once";
}

TEST(PuzzleLoop, MissingLevelResourcesAreLoggedAndTheGameGoesOn) {
    Game game;
    auto& loader = game.component<inkpass::LevelManger>("LevelManager");
    // These are prefixes. The loader adds the set number, and for the pictures also "-1" or "-2",
    // giving "NoSuchPicture1-1" for the bottom picture of set 1. They must be changed before
    // loadNextLevel() builds the names.
    loader.nameImageFornt = "NoSuchPicture";
    loader.nameAnswerFornt = "NoSuchAnswers";
    game.scenePicture().ResetAllDataAndState();
    game.tick();
    inkpass::Log::IsEnableLogOut(true); // the loader reports on the debug channel
    platform::LogCapture log;
    loader.loadNextLevel();
    EXPECT_TRUE(log.contains("LevelManager 没有找到ImageBottom"));
    EXPECT_TRUE(log.contains("LevelManager 没有找到ImageTop"));
    EXPECT_TRUE(log.contains("LevelManager 没有找到answer"));
    // And where each was looked for.
    EXPECT_TRUE(log.contains("\"Levels/NoSuchPicture1-1\" under " + platform::Resources::root()));
    EXPECT_TRUE(log.contains("\"Levels/NoSuchPicture1-2\" under "));
    EXPECT_TRUE(log.contains("no template (.prefab.json) \"Levels/NoSuchAnswers1\""));
    EXPECT_TRUE(game.answerCenters().empty());
    // With no answer areas the level cannot be passed, but strokes still end normally.
    game.stroke({game.emptyPoint(), game.emptyPoint() + Vector2{200, 0}});
    EXPECT_EQ(game.count("GameMainDrawLineFail"), 1);
    EXPECT_EQ(log.count(platform::LogSeverity::Exception), 0);
}

TEST(PuzzleLoop, AMissingSceneReferenceEndsOnlyThatCallback) {
    Game game;
    // Empties the reference the celebration needs, while the marks and the pass message do not
    // depend on it.
    game.gameManager().particlePassLevel.reset(); // the scene forgot the celebration
    const auto areas = game.answerCenters();
    platform::LogCapture log;
    game.stroke({away(areas[0], areas[1], 150), areas[0], areas[1], areas[2]});
    EXPECT_EQ(game.count("GameMainDrawLIneComplete"), 1) << "the pass itself went through";
    EXPECT_TRUE(game.isShown("UIGameMain/ImgRight"));
    // Exactly one exception: the failing callback is logged and left, and the steps checked above
    // have still happened.
    EXPECT_EQ(log.count(platform::LogSeverity::Exception), 1) << "the celebration could not play";
    game.tick(5); // and the game goes on
}

TEST(PuzzleLoop, AnInterstitialClosedAfterThePlayerMovedOnPlaysNoCelebration) {
    Game game;
    auto data = inkpass::DataManager::Instance();
    data->playerData.lineLevelCount = 2;
    const auto areas = game.answerCenters();
    game.stroke({away(areas[0], areas[1], 150), areas[0], areas[1], areas[2]});
    ASSERT_EQ(game.count("GamePassLevelSetCount"), 1);
    game.wait(1.0F);
    game.tap("UIGameMain/BtnNext"); // under a slow (or never shown) interstitial
    game.wait(0.5F);
    ASSERT_EQ(game.count("GameMainClickNextLevelBtn"), 1);
    // Taken after the pass and the move to the next level, so a later difference comes from the
    // reply alone.
    const int before = game.played("Sounds/right");

    // The reply now belongs to a level that is no longer on screen. It must be dropped, not kept
    // for the next pass.
    inkpass::MsgCenter<>::Broadcast(inkpass::MessageEventType::GamePassLevelSetCountReturn);
    game.tick();
    EXPECT_FALSE(game.isShown("UIGameMain/ParticlePassLevel")) << "particles on a new level";
    EXPECT_EQ(game.played("Sounds/right"), before) << "the pass sound on a level not passed";

    // And the new level's own pass, with an interstitial again, celebrates at its close.
    data->playerData.lineLevelCount = 2;
    // Read again because the new level brings its own answer areas; the old centres need not lie
    // in them.
    const auto next = game.answerCenters();
    game.stroke({away(next[0], next[1], 150), next[0], next[1], next[2]});
    ASSERT_EQ(game.count("GamePassLevelSetCount"), 2);
    inkpass::MsgCenter<>::Broadcast(inkpass::MessageEventType::GamePassLevelSetCountReturn);
    EXPECT_TRUE(game.isShown("UIGameMain/ParticlePassLevel"));
    EXPECT_EQ(game.played("Sounds/right"), before + 1);
}

namespace {

/// An asset root of its own (INKPASS_TEST_TMP/level_assets/name): the build's assets, with
/// `damaged` (paths under the root) written as `bytes` and the catalogue given `extraLevels`
/// more entries naming sets that do not exist.
std::string assetsWith(const std::string& name, const std::vector<std::string>& damaged,
                       int extraLevels = 0) {
    namespace fs = std::filesystem;
    const fs::path source = INKPASS_TEST_ASSETS;
    const fs::path root = fs::path(INKPASS_TEST_TMP) / "level_assets" / name;
    // Clears what an earlier run left under this name; creating a link over an existing file would
    // fail.
    fs::remove_all(root);
    fs::create_directories(root);
    for (const auto& top : fs::directory_iterator(source)) {
        const std::string folder = top.path().filename().string();
        // Folders without changes are linked whole. Levels and Datas become real folders, so
        // single files in them can be replaced while the rest are links.
        if (folder != "Levels" && folder != "Datas") {
            fs::create_directory_symlink(top.path(), root / folder);
            continue;
        }
        fs::create_directory(root / folder);
        for (const auto& file : fs::directory_iterator(top.path())) {
            const std::string path = folder + "/" + file.path().filename().string();
            if (std::find(damaged.begin(), damaged.end(), path) != damaged.end()) {
                // Breaks off in the middle of the JSON, so parsing fails although the file exists.
                // It is written as a new file, because writing through a link would alter the
                // build's asset. This branch comes first, so a catalogue listed as damaged gets no
                // extra levels.
                std::ofstream(root / path) << "{\"objects\": [ cut short";
            } else if (path == "Datas/levels.json") {
                auto catalogue = nlohmann::ordered_json::parse(std::ifstream(file.path()));
                for (int i = 0; i < extraLevels; ++i) {
                    // Numbering goes on after the 30 sets of the build, so the first extra entry
                    // names set 31, for which there are no pictures or answers.
                    const std::string set = std::to_string(31 + i);
                    catalogue["levels"].push_back({{"lv", 31 + i},
                                                   {"rs",
                                                    {{"bottom", "Vellum_Level" + set + "-1"},
                                                     {"top", "Vellum_Level" + set + "-2"},
                                                     {"answer", "ImageAnswers" + set}}}});
                }
                std::ofstream(root / path) << catalogue.dump();
            } else {
                fs::create_symlink(file.path(), root / path);
            }
        }
    }
    return root.string();
}

} // namespace

TEST(PuzzleLoop, ALevelThatCannotBePlayedIsSkippedAndNeverStored) {
    // Level numbers in the log lines count from 1, the indices here from 0. In the first case
    // stored index 1 is level 2, whose template is damaged, so the game lands on index 2 with set
    // 3. In the second, index 30 is the added level 31; the next index, 31, wraps over 31 entries
    // to set 1.
    const struct {
        const char* name;
        std::vector<std::string> damaged;
        int extraLevels;
        int stored;  // "currentlevel" at the start
        int playing; // the level index the game lands on
        int set;     // and its picture set
        const char* line;
    } cases[] = {
        {"a damaged answer template",
         {"Levels/ImageAnswers2.prefab.json"},
         0,
         1,
         2,
         3,
         "level 2 (picture set 2) cannot be played (no Levels/ImageAnswers2); skipped"},
        {"a catalogue entry with no set behind it",
         {},
         1,
         30,
         31,
         1,
         "level 31 (picture set 31) cannot be played (no Levels/Vellum_Level31-1, no "
         "Levels/Vellum_Level31-2, no Levels/ImageAnswers31); skipped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened before the Game, since the level is skipped while the scene loads. The case name
        // also serves as the folder name of its asset root, so it has to be unique.
        platform::LogCapture log;
        gametest::GameSetup setup =
            gametest::GameSetup::withAssets(assetsWith(c.name, c.damaged, c.extraLevels));
        setup.savedInts = {{"currentlevel", c.stored}, {"newplayer", 0}};
        Game game(setup);
        EXPECT_TRUE(log.contains(c.line));
        const auto data = inkpass::DataManager::Instance();
        EXPECT_EQ(data->CurrentLevel(), c.playing);
        // The default of -1 tells a missing entry apart from a stored index.
        EXPECT_EQ(platform::PlayerPrefs::getInt("currentlevel", -1), c.playing)
            << "the level that cannot be played was stored";
        ASSERT_FALSE(game.levelSets.empty());
        // The last load is what counts, as the list may also hold sets tried before it.
        EXPECT_EQ(game.levelSets.back(), c.set);
        EXPECT_EQ(game.answerCenters().size(), 3U) << "a level that can be passed";
        EXPECT_EQ(game.component<platform::Text>("TxtLevel").text(),
                  "关卡 " + std::to_string(c.playing + 1));
    }
}

TEST(PuzzleLoop, TheNextLevelButtonPassesOverALevelThatCannotBePlayed) {
    gametest::GameSetup setup = gametest::GameSetup::withAssets(
        assetsWith("next over a damaged set", {"Levels/ImageAnswers2.prefab.json"}));
    Game game(setup);
    game.passLevel();
    game.wait(1.0F);
    game.tap("UIGameMain/BtnNext");
    game.tick();
    // The game starts at index 0. The next one, index 1, needs the damaged template of set 2, so a
    // single tap moves on to index 2 and set 3.
    EXPECT_EQ(inkpass::DataManager::Instance()->CurrentLevel(), 2);
    EXPECT_EQ(platform::PlayerPrefs::getInt("currentlevel", -1), 2);
    EXPECT_EQ(game.levelSets.back(), 3);
    EXPECT_EQ(game.answerCenters().size(), 3U);
}
