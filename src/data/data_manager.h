#pragma once

#include "data/game_data.h"
#include "data/level_data.h"
#include "data/player_data.h"
#include "framework/singleton.h"
#include "platform/core/clock.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace inkpass {

/// What a rewarded video's draw unlocks.
enum class PrizeKind { Brush, Color };

/// The game's central data: the saved progress (kept in the preference store), the ids that
/// exist, the level catalogue, the interstitial pacing flags and the on-screen log queue.
/// Construction loads the progress, or sets up a new player on an empty store.
class DataManager : public Singleton<DataManager> {
public:
    static constexpr std::size_t kLogQueueLimit = 501;
    static constexpr float kSleepWaitSeconds = 15.0F;

    bool isDebug = false;
    inkpass::GameData gameData;
    inkpass::PlayerData playerData;
    inkpass::LevelData levelData;
    std::optional<inkpass::LevelDataByEngine> levelDataByEngine;
    int maxLevel = 2; // the tuning component sets the real number
    bool isNewPlayer = true;
    bool isShowAD = false; // an interstitial is due because of passed levels
    platform::DateTime timeEnable{};
    std::optional<std::int64_t> timeEnableSteady; // Clock::steadyMillis() when it was set
    platform::DateTime timeDisable{};
    platform::DateTime timeDestroy{};
    float sleepWaitTime = 0.0F; // seconds since the last touch
    bool isShowInstertitialBySleepWait = false;
    bool isDebugView = false;
    /// Lines for the on-screen log panel; gone after Close().
    std::optional<std::deque<std::string>> logQueue;

    [[nodiscard]] const std::string& name() const;
    /// The current level as the store holds it, read without making the data singleton (the
    /// host asks before the scene loads, to start decoding that level's pictures).
    [[nodiscard]] static int StoredCurrentLevel();
    /// Writing it does not store it (SetPlayerCurrentLevel does).
    [[nodiscard]] int CurrentLevel() const { return playerData.currentLevel; }
    void CurrentLevel(int value) { playerData.currentLevel = value; }
    [[nodiscard]] inkpass::GameData& GameData() { return gameData; }
    void GameData(inkpass::GameData value) { gameData = std::move(value); }
    [[nodiscard]] inkpass::PlayerData& PlayerData() { return playerData; }
    void PlayerData(inkpass::PlayerData value) { playerData = std::move(value); }
    [[nodiscard]] int MaxLevel() const { return maxLevel; }
    void MaxLevel(int value) { maxLevel = value; }
    /// The current level is the last one.
    [[nodiscard]] bool isMaxLevel() const { return maxLevel <= playerData.currentLevel + 1; }
    [[nodiscard]] inkpass::LevelData& LevelData() { return levelData; }
    void LevelData(inkpass::LevelData value) { levelData = std::move(value); }
    [[nodiscard]] bool IsNewPlayer() const { return isNewPlayer; }
    void IsNewPlayer(bool value) { isNewPlayer = value; }
    [[nodiscard]] bool IsShowAD() const { return isShowAD; }
    void IsShowAD(bool value) { isShowAD = value; }
    [[nodiscard]] std::optional<inkpass::LevelDataByEngine>& LevelDataByEngine() {
        return levelDataByEngine;
    }
    void LevelDataByEngine(inkpass::LevelDataByEngine value) {
        levelDataByEngine = std::move(value);
    }
    [[nodiscard]] platform::DateTime TimeEnable() const { return timeEnable; }
    void TimeEnable(platform::DateTime value) {
        timeEnable = value;
        timeEnableSteady = platform::Clock::steadyMillis();
    }
    /// Seconds from the last TimeEnable to now by the duration clock: never negative, and
    /// untouched by the wall clock stepping (a session is not -86,396 s long because the clock
    /// went back a day). Before any TimeEnable, the wall-clock span from its default.
    [[nodiscard]] double SecondsSinceTimeEnable() const;
    [[nodiscard]] platform::DateTime TimeDisable() const { return timeDisable; }
    void TimeDisable(platform::DateTime value) { timeDisable = value; }
    [[nodiscard]] platform::DateTime TimeDestroy() const { return timeDestroy; }
    void TimeDestroy(platform::DateTime value) { timeDestroy = value; }
    [[nodiscard]] bool IsDebug() const { return isDebug; }
    void IsDebug(bool value) { isDebug = value; }
    [[nodiscard]] bool IsShowInstertitialBySleepWait() const {
        return isShowInstertitialBySleepWait;
    }
    void IsShowInstertitialBySleepWait(bool value) { isShowInstertitialBySleepWait = value; }

    /// Queues a line for the on-screen panel while isDebugView is on; the queue keeps the
    /// newest 501.
    void AddLog(const std::string& log);
    /// Every frame: adds the frame's duration to the idle time; 15 s make an interstitial due
    /// (and restart the count of passed levels and the timer).
    void SleepWaitTimeAdd();
    void SleepWaitTimeReset() { sleepWaitTime = 0.0F; }
    /// Each passing stroke: every third one since isShowAD was last cleared sets it.
    void PassLevel();

    // Setters that store at once.
    void SetPlayerCurrentLevel(int level);
    void AddLevelJoin(int level);
    [[nodiscard]] bool IsInLevelJoin(int level) const;
    void SetPlayerCurrentBrush(int id);
    void SetPlayerCurrentColor(int id);
    void SetRegisterTackingIO();
    void SetRegisterTalkingData();
    /// The player owns the removal of ads: no banner, no interstitial (rewarded videos stay).
    [[nodiscard]] bool IsRemoveAds() const { return playerData.removeAds; }
    /// Stores the entitlement and commits the store now: a purchase is never lost to a crash.
    void SetRemoveAds();

    /// A video's reward arrived for a draw of `kind`: owed until the draw grants its prize,
    /// stored at once so that a kill before the grant keeps it.
    void OweDraw(PrizeKind kind);
    /// The draw of `kind` granted its prize (or had none to give): one owed draw less, stored
    /// in the same commit as the prize.
    void PayOwedDraw(PrizeKind kind);
    [[nodiscard]] int OwedDraws(PrizeKind kind) const;

    /// Stores everything (the owned-id lists are stored only here).
    void SaveDatas();
    /// Loads the progress again, replacing what the lists held.
    void ReadDatas();

    /// Base teardown, then the log queue goes.
    void Close() override;

    /// Whole seconds since 1970-01-01 00:00:00 UTC, rounded half to even.
    [[nodiscard]] std::int64_t GetTimeStamp() const;
    [[nodiscard]] std::string GetAppVersion() const;

    void OnSingletonInit() override;
    void InitAddLisnter() override {}
    void RemoveAllLisnter() override {}
    void release() override {}

private:
    friend class SingletonCreator;
    DataManager();

    /// Draws a run before this one owes (killed or quit between a reward and its grant) are
    /// granted at once, a random locked id each, before any component reads the owned lists.
    void GrantOwedDraws();
    void readStringToListInt(std::string_view key, std::vector<int>& list);
    void saveListInt(std::string_view key, const std::vector<int>& list);
};

} // namespace inkpass
