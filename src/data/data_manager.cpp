/*
 * Keeps the player's progress in memory and in the preference store, and holds run-only state:
 * interstitial pacing, log lines, session times. Construction loads the store through ReadDatas
 * and then lets GrantOwedDraws settle debts, which needs the loaded counts and owned lists. After
 * that the setters change playerData and write their own key together, while SaveDatas writes the
 * whole set. Lists are stored as text with '|' between the numbers, written by saveListInt and
 * read by readStringToListInt, so those two must change together.
 */
#include "data/data_manager.h"

#include "framework/extentions.h"
#include "framework/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/prefs/player_prefs.h"

#include <algorithm>

#ifndef INKPASS_VERSION
// Used when the build defines no version of its own; GetAppVersion then returns this text.
#define INKPASS_VERSION "0.0.0"
#endif

namespace inkpass {
namespace {

// These strings are the saved format: after a change to one, existing saves read as if that value
// had never been stored.
constexpr std::string_view kNewPlayer = "newplayer";
constexpr std::string_view kCurrentLevel = "currentlevel";
constexpr std::string_view kCurrentBrush = "currentbrushid";
constexpr std::string_view kCurrentColor = "currentcolorid";
constexpr std::string_view kRegisterTackingIO = "registertackingio";
constexpr std::string_view kRegisterTalkingData = "registertalkingdata";
constexpr std::string_view kBrushList = "brushlist";
constexpr std::string_view kColorList = "colorlist";
constexpr std::string_view kLevelJoin = "leveljoin";
constexpr std::string_view kOwedBrush = "owedbrush";
constexpr std::string_view kOwedColor = "owedcolor";
constexpr std::string_view kRemoveAds = "removeads";

// No player passes a billion levels; a stored index past it (or below 0) is a damaged value,
// and with it the label's and the reports' index + 1 would overflow.
constexpr int kMaxReachableLevel = 999'999'999;

using platform::PlayerPrefs;

} // namespace

// The queue starts out present, so AddLog can work until Close drops it. The order of the two
// calls matters: granting first would find no debts and empty owned lists.
DataManager::DataManager() : logQueue(std::in_place) {
    ReadDatas();
    GrantOwedDraws();
}

// The static string lets a reference be returned without tying it to the life of this object.
const std::string& DataManager::name() const {
    static const std::string kName = "DataManager";
    return kName;
}

void DataManager::OnSingletonInit() {
    Singleton<DataManager>::OnSingletonInit();
}

void DataManager::ReadDatas() {
    // Without the key this is a first run, and 1 is written at once. The next run then finds the
    // key and still counts as new until a save or SetPlayerCurrentLevel has written 0.
    if (PlayerPrefs::hasKey(kNewPlayer)) {
        isNewPlayer = PlayerPrefs::getInt(kNewPlayer, 0) == 1;
    } else {
        PlayerPrefs::setInt(kNewPlayer, 1);
        isNewPlayer = true;
    }
    playerData.currentLevel = PlayerPrefs::getInt(kCurrentLevel, 0);
    // An int reads the same whatever the default; a value of another type gives the default.
    if (PlayerPrefs::hasKey(kCurrentLevel) && playerData.currentLevel == 0 &&
        PlayerPrefs::getInt(kCurrentLevel, 1) == 1) {
        // A stored number 0 gives 0 with both defaults and does not get here; stored text gives 0
        // and then 1. The excerpt is cut to 40 characters so that a long damaged value cannot
        // flood the log.
        Log::W("DataManager: the stored \"" + std::string(kCurrentLevel) + "\" is the text \"" +
               PlayerPrefs::getString(kCurrentLevel).substr(0, 40) +
               "\", not a number; playing level index 0");
    }
    if (playerData.currentLevel < 0 || playerData.currentLevel > kMaxReachableLevel) {
        // For example -5 becomes 0 and 2,000,000,000 becomes 999,999,999. Only the value in memory
        // changes here; the store keeps the old one until the level is next written.
        const int clamped = std::clamp(playerData.currentLevel, 0, kMaxReachableLevel);
        Log::W("DataManager: the stored \"" + std::string(kCurrentLevel) + "\" " +
               std::to_string(playerData.currentLevel) + " is outside 0.." +
               std::to_string(kMaxReachableLevel) + "; playing level index " +
               std::to_string(clamped));
        playerData.currentLevel = clamped;
    }
    playerData.BrushID = PlayerPrefs::getInt(kCurrentBrush, 0);
    playerData.ColorID = PlayerPrefs::getInt(kCurrentColor, 0);
    playerData.registerTackingIO = PlayerPrefs::getInt(kRegisterTackingIO, 0) != 0;
    playerData.registerTalkingData = PlayerPrefs::getInt(kRegisterTalkingData, 0) != 0;
    // Stricter than the two flags above: those accept any nonzero number, this one only exactly 1.
    playerData.removeAds = PlayerPrefs::getInt(kRemoveAds, 0) == 1;
    // A reload replaces the lists; reading appends, so a second load would double them.
    playerData.arrBrushID.clear();
    playerData.arrColorID.clear();
    playerData.arrLevelJoin.clear();
    // A negative count is damage, not a debt.
    playerData.owedBrushDraws = std::max(0, PlayerPrefs::getInt(kOwedBrush, 0));
    playerData.owedColorDraws = std::max(0, PlayerPrefs::getInt(kOwedColor, 0));
    // A missing or empty list loads as the single id 0, so a new player starts out owning brush 0
    // and colour 0.
    readStringToListInt(kBrushList, playerData.arrBrushID);
    readStringToListInt(kColorList, playerData.arrColorID);
    // The 0 loaded for a missing list matches no picture set, since those are numbered from 1.
    readStringToListInt(kLevelJoin, playerData.arrLevelJoin);
    if (isNewPlayer) {
        // A player who is still new re-enters (and reports) the current picture set each run.
        playerData.arrLevelJoin.clear();
    }
}

// Appends the numbers of a '|' separated text to the list, so the caller clears it first. "0|3|5"
// appends 0, 3 and 5. A piece is not skipped when it is no number: -1 is passed as its fallback,
// and -1 is no id in the catalogue.
void DataManager::readStringToListInt(std::string_view key, std::vector<int>& list) {
    if (!PlayerPrefs::hasKey(key)) {
        Log::D("没有找到key：" + std::string(key));
        list.push_back(0);
        return;
    }
    const std::string text = PlayerPrefs::getString(key, "");
    if (text.empty()) {
        list.push_back(0);
        return;
    }
    std::size_t begin = 0;
    while (true) {
        const std::size_t bar = text.find('|', begin);
        // With no further bar the length is npos, which takes the rest of the text. For "4|12" the
        // first pass finds the bar at 1 and takes "4", then begin is 2 and the second pass takes
        // "12". The view points into text, which outlives the loop.
        const std::string_view piece =
            std::string_view(text).substr(begin, bar == std::string::npos ? bar : bar - begin);
        list.push_back(Extentions::TryParseInt(piece, -1));
        if (bar == std::string::npos) {
            break;
        }
        begin = bar + 1;
    }
}

// Writes {0, 3, 5} as "0|3|5". An empty list does not survive the round trip: it is read back as
// {0}.
void DataManager::saveListInt(std::string_view key, const std::vector<int>& list) {
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) {
            text.push_back('|');
        }
        text += std::to_string(list[i]);
    }
    // The error is logged and passed on, so a failure inside SaveDatas ends that save there: keys
    // already set stay set, later ones are not written.
    try {
        PlayerPrefs::setString(key, text);
    } catch (const std::exception& error) {
        Log::D(error.what());
        throw;
    }
}

namespace {

// Returns a reference, so callers change the count inside playerData itself.
int& owedOf(PlayerData& player, PrizeKind kind) {
    return kind == PrizeKind::Brush ? player.owedBrushDraws : player.owedColorDraws;
}

// Must pick by kind exactly as owedOf does, or one kind's count would be stored under the other's
// key.
std::string_view owedKeyOf(PrizeKind kind) {
    return kind == PrizeKind::Brush ? kOwedBrush : kOwedColor;
}

} // namespace

void DataManager::SaveDatas() {
    // Derived from the level, not from isNewPlayer: levels 0 and 1 store 1, level 2 and up store
    // 0. SetPlayerCurrentLevel uses the same boundary.
    PlayerPrefs::setInt(kNewPlayer, playerData.currentLevel <= 1 ? 1 : 0);
    PlayerPrefs::setInt(kCurrentLevel, playerData.currentLevel);
    PlayerPrefs::setInt(kCurrentBrush, playerData.BrushID);
    PlayerPrefs::setInt(kCurrentColor, playerData.ColorID);
    PlayerPrefs::setInt(kRegisterTackingIO, playerData.registerTackingIO ? 1 : 0);
    PlayerPrefs::setInt(kRegisterTalkingData, playerData.registerTalkingData ? 1 : 0);
    if (playerData.removeAds) {
        PlayerPrefs::setInt(kRemoveAds, 1); // never written as 0: a save cannot take it back
    }
    saveListInt(kBrushList, playerData.arrBrushID);
    saveListInt(kColorList, playerData.arrColorID);
    saveListInt(kLevelJoin, playerData.arrLevelJoin);
    for (PrizeKind kind : {PrizeKind::Brush, PrizeKind::Color}) {
        // A player who never earned a draw keeps a store without the counts.
        const int owed = OwedDraws(kind);
        // Once the key exists, 0 has to be written too. If a stored 1 were left after its draw was
        // granted, the next run would grant it again.
        if (owed != 0 || PlayerPrefs::hasKey(owedKeyOf(kind))) {
            PlayerPrefs::setInt(owedKeyOf(kind), owed);
        }
    }
}

void DataManager::OweDraw(PrizeKind kind) {
    int& owed = owedOf(playerData, kind);
    ++owed;
    PlayerPrefs::setInt(owedKeyOf(kind), owed);
}

// With nothing owed this does nothing, so an extra call can neither push the count below 0 nor
// create the key.
void DataManager::PayOwedDraw(PrizeKind kind) {
    int& owed = owedOf(playerData, kind);
    if (owed > 0) {
        --owed;
        PlayerPrefs::setInt(owedKeyOf(kind), owed);
    }
}

int DataManager::OwedDraws(PrizeKind kind) const {
    return kind == PrizeKind::Brush ? playerData.owedBrushDraws : playerData.owedColorDraws;
}

// Each owed draw picks from the catalogue ids not yet owned. With 0 and 3 owned out of 0 to 8 and
// two draws owed, the first picks among seven ids and the second among the remaining six.
void DataManager::GrantOwedDraws() {
    bool changed = false;
    for (PrizeKind kind : {PrizeKind::Brush, PrizeKind::Color}) {
        const bool brush = kind == PrizeKind::Brush;
        const std::vector<int>& catalogue = brush ? gameData.arrBrushID : gameData.arrColorID;
        std::vector<int>& owned = brush ? playerData.arrBrushID : playerData.arrColorID;
        int& owed = owedOf(playerData, kind);
        const char* what = brush ? "brush" : "colour";
        while (owed > 0) {
            // Set before the outcome is known, because a dropped debt must be saved just like a
            // granted one.
            changed = true;
            --owed;
            // Rebuilt for each draw, since the previous prize has joined the owned list and must
            // not be won twice.
            std::vector<int> locked;
            for (int id : catalogue) {
                if (std::find(owned.begin(), owned.end(), id) == owned.end()) {
                    locked.push_back(id);
                }
            }
            if (locked.empty()) {
                Log::W("DataManager: a " + std::string(what) +
                       " draw owed from the last run has nothing left to win; dropped");
                // Drops the remaining draws of this kind as well, as they would find nothing
                // either.
                owed = 0;
                break;
            }
            // The list is not empty here. The index must stay below its size, so this relies on
            // range leaving out its upper bound: seven locked ids need an index from 0 to 6.
            const int prize = locked[static_cast<std::size_t>(
                platform::Random::range(0, static_cast<int>(locked.size())))];
            owned.push_back(prize);
            Log::I("DataManager: a " + std::string(what) +
                   " draw owed from the last run (its video was watched, its draw not ended): "
                   "granted " +
                   std::string(what) + " " + std::to_string(prize));
        }
    }
    if (changed) {
        SaveDatas(); // the prizes and the cleared counts in one commit
    }
}

double DataManager::SecondsSinceTimeEnable() const {
    // The TimeEnable setter fills timeEnableSteady; assigning the field timeEnable alone does not,
    // and leaves this wall-clock branch in use.
    if (!timeEnableSteady) {
        return platform::Clock::secondsBetween(timeEnable, platform::Clock::localNow());
    }
    // Milliseconds become fractional seconds, so 2500 gives 2.5.
    const std::int64_t elapsed = platform::Clock::steadyMillis() - *timeEnableSteady;
    return static_cast<double>(std::max<std::int64_t>(elapsed, 0)) / 1000.0;
}

// Returns the stored number without the clamp of ReadDatas, so a damaged -5 comes back as -5 and
// the caller has to bound it before using it as an index.
int DataManager::StoredCurrentLevel() {
    return PlayerPrefs::getInt(kCurrentLevel, 0);
}

void DataManager::SetPlayerCurrentLevel(int level) {
    playerData.currentLevel = level;
    PlayerPrefs::setInt(kCurrentLevel, level);
    // Works in one direction: reaching level index 2 ends the new-player state, and setting a
    // lower level later does not bring isNewPlayer back.
    if (level >= 2) {
        isNewPlayer = false;
        PlayerPrefs::setInt(kNewPlayer, 0);
    }
}

// Adds without looking for duplicates, so callers ask IsInLevelJoin first if a set should be
// listed once. The whole list is rewritten each time.
void DataManager::AddLevelJoin(int level) {
    playerData.arrLevelJoin.push_back(level);
    saveListInt(kLevelJoin, playerData.arrLevelJoin);
}

bool DataManager::IsInLevelJoin(int level) const {
    const auto& joined = playerData.arrLevelJoin;
    return std::find(joined.begin(), joined.end(), level) != joined.end();
}

// The id is taken as given, without a check against the owned list or the catalogue.
void DataManager::SetPlayerCurrentBrush(int id) {
    playerData.BrushID = id;
    PlayerPrefs::setInt(kCurrentBrush, id);
}

void DataManager::SetPlayerCurrentColor(int id) {
    playerData.ColorID = id;
    PlayerPrefs::setInt(kCurrentColor, id);
}

void DataManager::SetRegisterTackingIO() {
    playerData.registerTackingIO = true;
    PlayerPrefs::setInt(kRegisterTackingIO, 1);
}

void DataManager::SetRegisterTalkingData() {
    playerData.registerTalkingData = true;
    PlayerPrefs::setInt(kRegisterTalkingData, 1);
}

void DataManager::SetRemoveAds() {
    // Memory comes first, so IsRemoveAds already answers true if a store call below throws.
    playerData.removeAds = true;
    PlayerPrefs::setInt(kRemoveAds, 1);
    PlayerPrefs::save();
}

void DataManager::AddLog(const std::string& log) {
    if (!isDebugView || !logQueue) {
        return;
    }
    // Room is made before adding: at 501 lines the oldest goes, leaving 500, and the new one
    // brings it back to 501.
    if (logQueue->size() >= kLogQueueLimit) {
        logQueue->pop_front();
    }
    logQueue->push_back(log);
}

void DataManager::SleepWaitTimeAdd() {
    sleepWaitTime += platform::Time::deltaTime();
    if (sleepWaitTime >= kSleepWaitSeconds) {
        sleepWaitTime = 0.0F;
        isShowInstertitialBySleepWait = true;
        // The idle interstitial takes the place of one due from passed levels, so the player does
        // not get both in a row.
        isShowAD = false;
        playerData.lineLevelCount = 0;
    }
    // Passes the time left to the limit: 11 s after 4 idle seconds, or the full 15 s right after a
    // reset. It stays above 0, because a timer that reached the limit was just zeroed.
    platform::Time::wakeAfter(kSleepWaitSeconds - sleepWaitTime);
}

void DataManager::PassLevel() {
    // While an interstitial is due, strokes are not counted. Strokes one to three raise the count
    // to 3, which sets the flag and zeroes the count; a fourth changes nothing until the flag is
    // cleared.
    if (isShowAD) {
        return;
    }
    ++playerData.lineLevelCount;
    if (playerData.lineLevelCount >= 3) {
        isShowAD = true;
        playerData.lineLevelCount = 0;
    }
}

// The queue is touched after the base step, so this object must still exist when that returns.
// With the queue reset, AddLog discards later lines.
void DataManager::Close() {
    Singleton<DataManager>::Close();
    if (logQueue) {
        logQueue->clear();
    }
    logQueue.reset();
}

std::int64_t DataManager::GetTimeStamp() const {
    const std::int64_t millis = platform::Clock::unixMillis();
    std::int64_t seconds = millis / 1000;
    std::int64_t rest = millis % 1000;
    // Division truncates toward zero, so times before 1970 leave a negative rest. For -1500 ms, -1
    // and -500 become -2 and 500, and the rounding below can treat both signs alike.
    if (rest < 0) {
        rest += 1000;
        --seconds;
    }
    // An exact half goes to the even second: 2500 ms gives 2, 3500 ms gives 4, while 2501 ms gives
    // 3.
    if (rest > 500 || (rest == 500 && seconds % 2 != 0)) {
        ++seconds;
    }
    return seconds;
}

std::string DataManager::GetAppVersion() const {
    // The build's version; the host hands the same string to platform::Application.
    return INKPASS_VERSION;
}

} // namespace inkpass
