/*
 * Exercises a DataManager, which loads player progress from PlayerPrefs as it is built, changes it
 * through its methods and stores it again. Most tests seed the store, call Instance() to trigger
 * the load, then compare the object's fields with the raw keys. The object and the store are
 * shared by the whole process, so a test that needs a second load must first Close() the object,
 * and must also close the store if the old keys are not wanted. Checks on messages read the
 * captured platform log.
 */
#include "data/data_manager.h"
#include "platform/core/core.h"
#include "platform/prefs/player_prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace inkpass;
using platform::PlayerPrefs;
using List = std::vector<int>;

namespace {

// Each test starts from an empty, memory-only store and no DataManager; seeds the store; then
// makes the DataManager, which loads on construction.
struct Progress : ::testing::Test {
    platform::LogCapture log;

    // The order matters. Instance() builds an object if none exists, and building one can itself
    // write keys and log lines. Closing the store afterwards drops those keys, and clearing the
    // log last drops those lines.
    void SetUp() override {
        platform::Debug::setQuiet(true);
        DataManager::Instance()->Close();
        PlayerPrefs::close();
        log.clear();
    }
    void TearDown() override {
        DataManager::Instance()->Close();
        PlayerPrefs::close();
        platform::Debug::setQuiet(false);
    }
};

// One stored text and the ids it must decode to. The same row is applied to three keys, so the
// brush, colour and level-join lists must share one decoder behaviour.
struct ListCase {
    std::optional<std::string> stored; // nullopt: no key
    List expected;
};

class ListLoading : public Progress, public ::testing::WithParamInterface<ListCase> {};

// One stored number and the boolean it must load as; nullopt leaves the key out, which tests the
// default.
struct FlagCase {
    std::optional<int> stored;
    bool expected;
};

} // namespace

TEST_F(Progress, FirstRunSetsUpANewPlayer) {
    const auto dm = DataManager::Instance();
    // The fallback -1 would come back if the key were absent, so reading 1 proves that
    // construction itself wrote the flag. The same fallback trick is used throughout these tests.
    EXPECT_EQ(PlayerPrefs::getInt("newplayer", -1), 1);
    EXPECT_TRUE(dm->IsNewPlayer());
    EXPECT_EQ(dm->CurrentLevel(), 0);
    EXPECT_EQ(dm->playerData.BrushID, 0);
    EXPECT_EQ(dm->playerData.ColorID, 0);
    EXPECT_EQ(dm->playerData.arrBrushID, List{0});
    EXPECT_EQ(dm->playerData.arrColorID, List{0});
    EXPECT_TRUE(dm->playerData.arrLevelJoin.empty());
    EXPECT_FALSE(dm->playerData.registerTackingIO);
    EXPECT_FALSE(dm->playerData.registerTalkingData);
    // The logged Chinese text means "key not found:". A missing list is reported by key, yet
    // loading goes on with the defaults checked above.
    for (const char* key : {"brushlist", "colorlist", "leveljoin"}) {
        EXPECT_TRUE(log.contains(std::string("没有找到key：") + key)) << key;
    }
    EXPECT_EQ(dm->name(), "DataManager");
    EXPECT_EQ(dm->maxLevel, 2);
    EXPECT_EQ(dm->gameData.arrBrushID, (List{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(dm->gameData.arrColorID, (List{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // Neither catalogue exists until a reader fills it, so both optionals start empty, which
    // differs from a catalogue with no levels.
    EXPECT_FALSE(dm->levelData.levels.has_value());
    EXPECT_FALSE(dm->levelDataByEngine.has_value());
    // ASSERT rather than EXPECT, because the next line dereferences the optional and must not run
    // if it is empty.
    ASSERT_TRUE(dm->logQueue.has_value());
    EXPECT_TRUE(dm->logQueue->empty());
}

TEST_P(ListLoading, OwnedListsDecodeTheirTextAndBadPiecesReadAsMinusOne) {
    const ListCase& row = GetParam();
    PlayerPrefs::setInt("newplayer", 0); // not new, so the level-join list is kept as stored
    if (row.stored) {
        for (const char* key : {"brushlist", "colorlist", "leveljoin"}) {
            PlayerPrefs::setString(key, *row.stored);
        }
    }
    const auto dm = DataManager::Instance();
    EXPECT_EQ(dm->playerData.arrBrushID, row.expected);
    EXPECT_EQ(dm->playerData.arrColorID, row.expected);
    EXPECT_EQ(dm->playerData.arrLevelJoin, row.expected);
}

// The text is split at each bar and each piece is parsed alone. "3||5" has an empty middle piece,
// giving 3, -1, 5, and "|" is two empty pieces, giving -1, -1. 99999999999 does not fit an int, so
// it also reads as -1. Signs and surrounding spaces are accepted. An entirely empty text is a
// special case: it gives {0}, the same as a missing key, not {-1}.
INSTANTIATE_TEST_SUITE_P(Encodings, ListLoading,
                         ::testing::Values(ListCase{"0|4|7", {0, 4, 7}}, ListCase{"", {0}},
                                           ListCase{"2|x", {2, -1}}, ListCase{"3||5", {3, -1, 5}},
                                           ListCase{"8", {8}}, ListCase{"-2|+6| 9 ", {-2, 6, 9}},
                                           ListCase{"|", {-1, -1}},
                                           ListCase{"1|99999999999", {1, -1}},
                                           ListCase{std::nullopt, {0}}));

// The new-player flag makes the load discard the stored level-join list, while the brush list is
// kept. A test that wants its "leveljoin" text to survive loading must therefore store "newplayer"
// as 0.
TEST_F(Progress, ANewPlayerStartsEveryRunWithNoEnteredPictureSets) {
    PlayerPrefs::setInt("newplayer", 1);
    PlayerPrefs::setString("leveljoin", "1|2");
    PlayerPrefs::setString("brushlist", "0|3");
    const auto dm = DataManager::Instance();
    EXPECT_TRUE(dm->playerData.arrLevelJoin.empty());
    EXPECT_EQ(dm->playerData.arrBrushID, (List{0, 3}));
}

TEST_F(Progress, StoredFlagsAndNumbersLoad) {
    // A missing key or exactly 1 means a new player. Other numbers, including 2 and -1, do not, so
    // this flag is compared with 1 and not merely with zero.
    const std::vector<FlagCase> newPlayer = {
        {std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
    for (const FlagCase& row : newPlayer) {
        // Both closes are needed per row: without the first, Instance() would return the object
        // already loaded, and without the second, the previous row's key would still be there for
        // the nullopt case.
        DataManager::Instance()->Close();
        PlayerPrefs::close();
        if (row.stored) {
            PlayerPrefs::setInt("newplayer", *row.stored);
        }
        EXPECT_EQ(DataManager::Instance()->IsNewPlayer(), row.expected)
            << "newplayer " << row.stored.value_or(-999);
    }
    // Unlike "newplayer", these flags treat any non-zero number as true, so 5 and -1 count as
    // registered, and a missing key means false.
    const std::vector<FlagCase> registered = {
        {std::nullopt, false}, {0, false}, {1, true}, {5, true}, {-1, true}};
    for (const FlagCase& row : registered) {
        // Each key on its own, the other absent, so a swap of the two keys shows.
        for (const bool tracking : {true, false}) {
            DataManager::Instance()->Close();
            PlayerPrefs::close();
            if (row.stored) {
                PlayerPrefs::setInt(tracking ? "registertackingio" : "registertalkingdata",
                                    *row.stored);
            }
            const auto dm = DataManager::Instance();
            // With tracking true, the first flag follows the row and the second must stay false;
            // with tracking false it is the reverse. For a stored 5 that gives true/false, then
            // false/true.
            EXPECT_EQ(dm->playerData.registerTackingIO, tracking && row.expected)
                << "registertackingio " << row.stored.value_or(-999);
            EXPECT_EQ(dm->playerData.registerTalkingData, !tracking && row.expected)
                << "registertalkingdata " << row.stored.value_or(-999);
        }
    }
    DataManager::Instance()->Close();
    PlayerPrefs::close();
    PlayerPrefs::setInt("currentlevel", 12);
    PlayerPrefs::setInt("currentbrushid", 4);
    PlayerPrefs::setInt("currentcolorid", 6);
    const auto dm = DataManager::Instance();
    EXPECT_EQ(dm->CurrentLevel(), 12);
    EXPECT_EQ(dm->playerData.BrushID, 4);
    EXPECT_EQ(dm->playerData.ColorID, 6);
    // The log has not been cleared since SetUp, so this also covers the loads in both loops above:
    // no numeric value may trigger the warning about text.
    EXPECT_FALSE(log.contains("not a number"));
}

// The text "5" is not converted to the number 5. A level key of the wrong type falls back to index
// 0 and leaves a warning that quotes the stored text.
TEST_F(Progress, ALevelStoredAsTextPlaysTheFirstLevelAndSaysSo) {
    PlayerPrefs::setString("currentlevel", "5");
    EXPECT_EQ(DataManager::Instance()->CurrentLevel(), 0);
    EXPECT_TRUE(log.contains(R"(DataManager: the stored "currentlevel" is the text "5", not a )"
                             "number; playing level index 0"));
    // Clearing the log is essential here, since the earlier warning would otherwise make the last
    // check fail. A stored 0 and the fallback both give level 0, so the log is what tells the two
    // cases apart.
    DataManager::Instance()->Close();
    log.clear();
    PlayerPrefs::close();
    PlayerPrefs::setInt("currentlevel", 0);
    EXPECT_EQ(DataManager::Instance()->CurrentLevel(), 0);
    EXPECT_FALSE(log.contains("not a number")) << "a stored 0 is a number";
}

TEST_F(Progress, TheFullStoreWritesEveryKeyInItsEncoding) {
    const auto dm = DataManager::Instance();
    struct Row {
        int level;
        List brushes;
        std::string brushText;
        int newPlayer;
    };
    // The stored new-player flag is worked out from the level: 0 and 1 give 1, while 2 and 30 give
    // 0. The rows run 1, 2, 0, 30, so the flag has to switch back on as well as off. The last row
    // stores an empty list as "", a text that loads as {0}.
    for (const Row& row : {Row{1, {0, 3, 5}, "0|3|5", 1}, Row{2, {7}, "7", 0},
                           Row{0, {-1, 12}, "-1|12", 1}, Row{30, {}, "", 0}}) {
        dm->playerData.currentLevel = row.level;
        dm->playerData.arrBrushID = row.brushes;
        dm->playerData.arrColorID = {0, 8};
        dm->playerData.arrLevelJoin = {1, 2, 3};
        dm->playerData.BrushID = 2;
        dm->playerData.ColorID = 3;
        dm->playerData.registerTackingIO = true;
        dm->playerData.registerTalkingData = false;
        dm->SaveDatas();
        EXPECT_EQ(PlayerPrefs::getInt("newplayer", -1), row.newPlayer) << row.level;
        EXPECT_EQ(PlayerPrefs::getInt("currentlevel", -1), row.level);
        EXPECT_EQ(PlayerPrefs::getInt("currentbrushid", -1), 2);
        EXPECT_EQ(PlayerPrefs::getInt("currentcolorid", -1), 3);
        EXPECT_EQ(PlayerPrefs::getInt("registertackingio", -1), 1);
        EXPECT_EQ(PlayerPrefs::getInt("registertalkingdata", -1), 0);
        // With "?" as the fallback, a list stored as "" can be told from a key that was never
        // written.
        EXPECT_EQ(PlayerPrefs::getString("brushlist", "?"), row.brushText);
        EXPECT_EQ(PlayerPrefs::getString("colorlist", "?"), "0|8");
        EXPECT_EQ(PlayerPrefs::getString("leveljoin", "?"), "1|2|3");
    }
}

// Watches the trace lines the store emits for each write, which reveals the sequence that the
// stored values alone cannot show.
TEST_F(Progress, TheFullStoreWritesItsKeysInOrder) {
    const auto dm = DataManager::Instance();
    std::vector<std::string> keys;
    // Attached after Instance(), so writes made during construction are not collected. The lookups
    // pass "" as a default because a trace line need not carry these fields.
    platform::Connection observer =
        platform::Trace::addObserver([&](const platform::Trace::Fields& line) {
            if (line.value("kind", "") == "prefs" && line.value("op", "") == "set") {
                keys.push_back(line.value("key", ""));
            }
        });
    dm->SaveDatas();
    // The callback holds a reference to the local vector, so it must be detached before that
    // vector goes away.
    observer.disconnect();
    EXPECT_EQ(keys, (std::vector<std::string>{"newplayer", "currentlevel", "currentbrushid",
                                              "currentcolorid", "registertackingio",
                                              "registertalkingdata", "brushlist", "colorlist",
                                              "leveljoin"}));
}

TEST_F(Progress, StoredProgressLoadsBackAsItWasSaved) {
    {
        const auto dm = DataManager::Instance();
        // Index 5 also ends the new-player state. If the player were still new, the next load
        // would empty the level-join list and the 6 added below would be lost.
        dm->SetPlayerCurrentLevel(5);
        dm->playerData.arrBrushID = {0, 2, 4};
        dm->playerData.arrColorID = {0, 1};
        dm->AddLevelJoin(6);
        dm->SaveDatas();
        // Only the object is closed, not the store, so the next Instance() call has to load from
        // what SaveDatas wrote.
        dm->Close();
    }
    const auto dm = DataManager::Instance();
    EXPECT_FALSE(dm->IsNewPlayer());
    EXPECT_EQ(dm->CurrentLevel(), 5);
    EXPECT_EQ(dm->playerData.arrBrushID, (List{0, 2, 4}));
    EXPECT_EQ(dm->playerData.arrColorID, (List{0, 1}));
    EXPECT_EQ(dm->playerData.arrLevelJoin, (List{6}));
    // Loading again replaces the lists rather than adding to them.
    dm->ReadDatas();
    EXPECT_EQ(dm->playerData.arrBrushID, (List{0, 2, 4}));
    EXPECT_EQ(dm->playerData.arrLevelJoin, (List{6}));
}

TEST_F(Progress, SettingTheLevelStoresItAndEndsTheNewPlayerFromIndexTwo) {
    struct Row {
        int level;
        bool stillNew;
        int storedNewPlayer;
    };
    // The boundary lies between index 1, which leaves the player new, and index 2, which ends that
    // state both in memory and in the store. Each row starts from an empty store because an
    // earlier row may already have ended it.
    for (const Row& row : {Row{0, true, 1}, Row{1, true, 1}, Row{2, false, 0}, Row{9, false, 0}}) {
        DataManager::Instance()->Close();
        PlayerPrefs::close();
        const auto dm = DataManager::Instance();
        dm->SetPlayerCurrentLevel(row.level);
        EXPECT_EQ(dm->CurrentLevel(), row.level);
        EXPECT_EQ(PlayerPrefs::getInt("currentlevel", -1), row.level);
        EXPECT_EQ(dm->IsNewPlayer(), row.stillNew) << row.level;
        EXPECT_EQ(PlayerPrefs::getInt("newplayer", -1), row.storedNewPlayer) << row.level;
    }
    // The property alone does not store.
    const auto dm = DataManager::Instance();
    dm->CurrentLevel(20);
    // 9 is left over from the last row, whose object and store are still open; the 20 exists in
    // memory alone until something stores it.
    EXPECT_EQ(PlayerPrefs::getInt("currentlevel", -1), 9);
}

// None of these calls is followed by SaveDatas, so each setter must update both the field and its
// key by itself.
TEST_F(Progress, SettersStoreAtOnce) {
    const auto dm = DataManager::Instance();
    dm->SetPlayerCurrentBrush(3);
    dm->SetPlayerCurrentColor(8);
    dm->SetRegisterTackingIO();
    dm->SetRegisterTalkingData();
    EXPECT_EQ(PlayerPrefs::getInt("currentbrushid", -1), 3);
    EXPECT_EQ(PlayerPrefs::getInt("currentcolorid", -1), 8);
    EXPECT_EQ(PlayerPrefs::getInt("registertackingio", -1), 1);
    EXPECT_EQ(PlayerPrefs::getInt("registertalkingdata", -1), 1);
    EXPECT_EQ(dm->playerData.BrushID, 3);
    EXPECT_EQ(dm->playerData.ColorID, 8);
    EXPECT_TRUE(dm->playerData.registerTackingIO);
    EXPECT_TRUE(dm->playerData.registerTalkingData);
}

TEST_F(Progress, LevelJoinIsRecordedAndStoredAtOnce) {
    // Marks the player as returning; for a new player the load would drop the "3" seeded on the
    // next line.
    PlayerPrefs::setInt("newplayer", 0);
    PlayerPrefs::setString("leveljoin", "3");
    const auto dm = DataManager::Instance();
    EXPECT_FALSE(dm->IsInLevelJoin(7));
    dm->AddLevelJoin(7);
    EXPECT_TRUE(dm->IsInLevelJoin(7));
    EXPECT_TRUE(dm->IsInLevelJoin(3));
    EXPECT_FALSE(dm->IsInLevelJoin(8));
    // The new id goes at the end, so the stored "3" becomes "3|7".
    EXPECT_EQ(PlayerPrefs::getString("leveljoin", ""), "3|7");
}

TEST_F(Progress, EveryThirdPassMakesAnInterstitialDueUntilTheFlagIsCleared) {
    const auto dm = DataManager::Instance();
    // Pairs of due flag and pass count. The count goes 1, 2, and the third pass sets the flag and
    // returns it to 0. While the flag stays set, further passes leave the count at 0, so counting
    // towards the next one starts after the flag is cleared.
    const std::vector<std::pair<bool, int>> afterEachPass = {
        {false, 1}, {false, 2}, {true, 0}, {true, 0}, {true, 0}};
    for (const auto& [due, count] : afterEachPass) {
        dm->PassLevel();
        EXPECT_EQ(dm->IsShowAD(), due);
        EXPECT_EQ(dm->playerData.lineLevelCount, count);
    }
    dm->IsShowAD(false);
    dm->PassLevel();
    EXPECT_FALSE(dm->IsShowAD());
    EXPECT_EQ(dm->playerData.lineLevelCount, 1);
}

// SleepWaitTimeAdd adds the engine's current frame time to a timer. On reaching 15 seconds it sets
// its own due flag, clears the one driven by passed levels, and zeroes both the timer and the pass
// count.
TEST_F(Progress, FifteenIdleSecondsMakeAnInterstitialDueAndRestartTheCounts) {
    struct Row {
        const char* label;
        std::vector<float> frames;
        bool due;
        float remaining;
    };
    // 59 × 0.25 = 14.75. Quarters are exact in binary floating point, so the sixtieth frame lands
    // on exactly 15 with no rounding error, which tests that the limit itself counts.
    const std::vector<float> justShort(59, 0.25F); // 14.75 s
    std::vector<float> reaching = justShort;
    reaching.push_back(0.25F); // exactly 15 s
    std::vector<float> past = reaching;
    past.push_back(0.5F); // the timer starts again from 0
    // After 15 s the timer holds 0, so the extra half second leaves 0.5 and the due flag stays
    // set. The single 20 s frame leaves 0 rather than 5: time beyond the limit is not carried
    // over.
    for (const Row& row :
         {Row{"14.75 s", justShort, false, 14.75F}, Row{"15 s", reaching, true, 0.0F},
          Row{"15.5 s", past, true, 0.5F}, Row{"one long frame", {20.0F}, true, 0.0F}}) {
        platform::Engine engine;
        const auto dm = DataManager::Instance();
        // All rows share one DataManager, so its state is put back by hand. Starting with the
        // other flag true and the count at 2 makes it visible whether they were reset.
        dm->sleepWaitTime = 0.0F;
        dm->isShowInstertitialBySleepWait = false;
        dm->isShowAD = true;
        dm->playerData.lineLevelCount = 2;
        for (const float dt : row.frames) {
            // The tick comes first because it sets the frame time that SleepWaitTimeAdd then
            // reads.
            engine.tick(dt);
            dm->SleepWaitTimeAdd();
        }
        EXPECT_EQ(dm->IsShowInstertitialBySleepWait(), row.due) << row.label;
        EXPECT_EQ(dm->IsShowAD(), !row.due) << row.label;
        EXPECT_EQ(dm->playerData.lineLevelCount, row.due ? 0 : 2) << row.label;
        EXPECT_FLOAT_EQ(dm->sleepWaitTime, row.remaining) << row.label;
    }
    const auto dm = DataManager::Instance();
    dm->sleepWaitTime = 9.0F;
    dm->SleepWaitTimeReset();
    EXPECT_EQ(dm->sleepWaitTime, 0.0F);
}

TEST_F(Progress, TheLogQueueKeepsTheNewest501LinesOnlyWhileTheDebugViewIsOn) {
    const auto dm = DataManager::Instance();
    dm->AddLog("ignored");
    EXPECT_TRUE(dm->logQueue->empty());
    dm->isDebugView = true;
    for (int i = 1; i <= 502; ++i) {
        dm->AddLog("line " + std::to_string(i));
    }
    EXPECT_EQ(dm->logQueue->size(), 501U);
    EXPECT_EQ(dm->logQueue->front(), "line 2");
    EXPECT_EQ(dm->logQueue->back(), "line 502");
}

TEST_F(Progress, CloseDropsTheQueueAndTheNextReadLoadsAFreshObject) {
    // Holding this pointer keeps the closed object alive, so the fresh one cannot reuse its
    // address and the comparison below means something.
    const auto old = DataManager::Instance();
    old->isDebugView = true;
    old->AddLog("kept until close");
    // Stores the level at once, which is how the fresh object can read 4 although SaveDatas is
    // never called.
    old->SetPlayerCurrentLevel(4);
    old->Close();
    EXPECT_TRUE(old->IsDisposed());
    EXPECT_FALSE(old->logQueue.has_value());
    old->AddLog("after close"); // harmless on the closed object
    EXPECT_FALSE(old->logQueue.has_value());
    const auto fresh = DataManager::Instance();
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->CurrentLevel(), 4);
    EXPECT_TRUE(fresh->logQueue.has_value());
}

TEST_F(Progress, MaxLevelIsReachedWhenTheNextIndexWouldPassIt) {
    const auto dm = DataManager::Instance();
    struct Row {
        int maxLevel;
        int current;
        bool atMax;
    };
    // The test is current + 1 >= maximum, as indexes start at 0. With 30 levels, index 28 gives 29
    // and is not the last, while 29 gives 30 and is. An index beyond the end, such as 5 of 2, also
    // counts.
    for (const Row& row : {Row{2, 0, false}, Row{2, 1, true}, Row{2, 5, true}, Row{30, 28, false},
                           Row{30, 29, true}}) {
        dm->MaxLevel(row.maxLevel);
        dm->CurrentLevel(row.current);
        EXPECT_EQ(dm->isMaxLevel(), row.atMax) << row.maxLevel << "/" << row.current;
    }
}

TEST_F(Progress, TheTimeStampRoundsToWholeSecondsHalvesToEven) {
    const auto dm = DataManager::Instance();
    // Milliseconds and the expected seconds. Exact halves go to the even neighbour: 1.5 and 2.5
    // both give 2, 3.5 gives 4 and -0.5 gives 0. One millisecond past the half, 2501, rounds up to
    // 3. The last pair needs 64-bit milliseconds.
    const std::vector<std::pair<std::int64_t, std::int64_t>> cases = {
        {0, 0},    {1000, 1}, {1499, 1},   {1500, 2}, {2500, 2},
        {2501, 3}, {3500, 4}, {-1500, -2}, {-500, 0}, {1798034709250LL, 1798034709},
    };
    for (const auto& [millis, seconds] : cases) {
        platform::Clock::setFixed(millis);
        EXPECT_EQ(dm->GetTimeStamp(), seconds) << millis;
    }
    // The fixed time is global and the fixture does not undo it, so later tests would otherwise
    // see a stopped clock.
    platform::Clock::useSystemClock();
}

// Debts are counted separately per prize kind. Brush goes 0, 1, 2 and is paid down to 1; colour
// goes to 1, then 0, and the surplus payment leaves it at 0 rather than -1.
TEST_F(Progress, AnOwedDrawIsStoredAtOnceAndPaidInTheStoreOfItsPrize) {
    const auto dm = DataManager::Instance();
    EXPECT_FALSE(PlayerPrefs::hasKey("owedbrush")) << "no count before a reward";
    dm->OweDraw(PrizeKind::Brush);
    dm->OweDraw(PrizeKind::Brush);
    dm->OweDraw(PrizeKind::Color);
    EXPECT_EQ(PlayerPrefs::getInt("owedbrush", -1), 2);
    EXPECT_EQ(PlayerPrefs::getInt("owedcolor", -1), 1);
    dm->PayOwedDraw(PrizeKind::Brush);
    dm->PayOwedDraw(PrizeKind::Color);
    dm->PayOwedDraw(PrizeKind::Color); // a grant with no debt (a close that came alone)
    EXPECT_EQ(PlayerPrefs::getInt("owedbrush", -1), 1);
    EXPECT_EQ(PlayerPrefs::getInt("owedcolor", -1), 0);
    EXPECT_EQ(dm->OwedDraws(PrizeKind::Color), 0);
}

// Loading itself settles stored debts by adding locked ids to the owned lists, so the object
// returned by Instance() already includes the prizes.
TEST_F(Progress, DrawsOwedByTheLastRunAreGrantedBeforeAnythingReadsTheOwnedLists) {
    // No "colorlist" is stored, so colours start as {0}: two owed draws make three. Brushes "0|3"
    // plus one draw also make three. When all nine ids are owned, nothing is added but the debt is
    // still cleared. A negative count grants nothing and logs no line, hence the null.
    const struct {
        const char* name;
        int owedBrush, owedColor;
        const char* brushes; // stored "brushlist"
        std::size_t brushesAfter, coloursAfter;
        const char* line;
    } cases[] = {
        {"one brush", 1, 0, "0|3", 3, 1, "granted brush"},
        {"two colours", 0, 2, "0", 1, 3, "granted colour"},
        {"nothing left to win", 1, 0, "0|1|2|3|4|5|6|7|8", 9, 1, "nothing left to win"},
        {"a damaged negative count", -4, 0, "0", 1, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataManager::Instance()->Close();
        PlayerPrefs::close();
        log.clear();
        PlayerPrefs::setInt("newplayer", 0);
        PlayerPrefs::setString("brushlist", c.brushes);
        PlayerPrefs::setInt("owedbrush", c.owedBrush);
        PlayerPrefs::setInt("owedcolor", c.owedColor);
        const auto dm = DataManager::Instance();
        const List& brushes = dm->playerData.arrBrushID;
        const List& colours = dm->playerData.arrColorID;
        EXPECT_EQ(brushes.size(), c.brushesAfter);
        EXPECT_EQ(colours.size(), c.coloursAfter);
        // A set drops duplicates, so equal sizes prove that no id was granted twice.
        EXPECT_EQ(std::set<int>(brushes.begin(), brushes.end()).size(), brushes.size())
            << "a prize is a locked id";
        EXPECT_EQ(std::set<int>(colours.begin(), colours.end()).size(), colours.size());
        EXPECT_EQ(dm->OwedDraws(PrizeKind::Brush), 0);
        EXPECT_EQ(dm->OwedDraws(PrizeKind::Color), 0);
        if (c.line != nullptr) {
            EXPECT_TRUE(log.contains(c.line));
            // The prizes and the paid counts are stored together.
            EXPECT_EQ(PlayerPrefs::getInt("owedbrush", -1), 0);
            EXPECT_EQ(PlayerPrefs::getInt("owedcolor", -1), 0);
            const std::string stored = PlayerPrefs::getString("brushlist");
            // A list of n ids is written with n - 1 bars, so bars plus one gives the stored
            // length; "0|3" with one prize has two bars and three ids.
            EXPECT_EQ(std::count(stored.begin(), stored.end(), '|') + 1,
                      static_cast<long>(c.brushesAfter));
        }
    }
}
