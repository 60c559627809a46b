/*
 * Checks PlayerPrefs by what it gives back and by what lands on disk: values go in through its
 * static calls and are read again from memory, after a commit, after a reopen, or through a
 * separate SQLite connection. The store behind those calls is shared by the whole process, so an
 * open must be matched by a close before the next test starts. Tests on the fixture get a fresh
 * folder with an open store and are closed by it; the plain tests start without a store or make
 * their own folder, and close for themselves.
 */
#include "prefs_test_support.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/trace.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/sqlite_preference_store.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <functional>
#include <sstream>

using namespace platform;
using prefstest::RawDb;

namespace {

// The folder takes the running test's name, so two tests do not meet in one store file. A failed
// open here is fatal: the test body is skipped, while TearDown still runs.
struct Prefs : ::testing::Test {
    void SetUp() override {
        dir = prefstest::freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_TRUE(PlayerPrefs::open(dir));
    }
    void TearDown() override { PlayerPrefs::close(); }
    // Reads after this come from the file, since close drops what was held in memory. Changes
    // still pending are committed by that close, so callers need no save first. The assertion only
    // leaves this helper: after a failed open the calling test goes on.
    void reopen() {
        PlayerPrefs::close();
        ASSERT_TRUE(PlayerPrefs::open(dir));
    }
    [[nodiscard]] std::filesystem::path file() const {
        return dir / SqlitePreferenceStore::kFileName;
    }
    std::filesystem::path dir;
};

// One way of writing key "k" and what must be read afterwards. The defaults 7 and "d" are values
// no case writes, so reading one shows that the default was used.
struct TypedCase {
    const char* name;
    std::function<void()> write;
    bool has;
    int asInt;          // read with default 7
    const char* asText; // read with default "d"
};

// A value is read only as the type it was last set with: "12" set as a string gives 7 to getInt,
// with no conversion, and 5 set as an int gives "d" to getString.
const TypedCase kTypedCases[] = {
    {"absent", [] {}, false, 7, "d"},
    {"int", [] { PlayerPrefs::setInt("k", 5); }, true, 5, "d"},
    {"zero int", [] { PlayerPrefs::setInt("k", 0); }, true, 0, "d"},
    {"extreme ints", [] { PlayerPrefs::setInt("k", INT_MIN); }, true, INT_MIN, "d"},
    {"string", [] { PlayerPrefs::setString("k", "12"); }, true, 7, "12"},
    {"empty string is not absent", [] { PlayerPrefs::setString("k", ""); }, true, 7, ""},
    {"string replaces int",
     [] {
         PlayerPrefs::setInt("k", 3);
         PlayerPrefs::setString("k", "x");
     },
     true, 7, "x"},
    {"int replaces string",
     [] {
         PlayerPrefs::setString("k", "x");
         PlayerPrefs::setInt("k", INT_MAX);
     },
     true, INT_MAX, "d"},
    {"deleted",
     [] {
         PlayerPrefs::setInt("k", 3);
         PlayerPrefs::deleteKey("k");
     },
     false, 7, "d"},
    {"set again after delete",
     [] {
         // Delete and set fall into the same pending batch, and the later set has to win in memory
         // and in the file.
         PlayerPrefs::setInt("k", 3);
         PlayerPrefs::deleteKey("k");
         PlayerPrefs::setString("k", "back");
     },
     true, 7, "back"},
    {"deleteAll then set",
     [] {
         PlayerPrefs::setInt("k", 3);
         PlayerPrefs::setInt("other", 4);
         PlayerPrefs::deleteAll();
         PlayerPrefs::setInt("k", 9);
     },
     true, 9, "d"},
};

} // namespace

TEST_F(Prefs, TypedValuesAndDefaultsBeforeAndAfterCommitAndReopen) {
    for (const TypedCase& c : kTypedCases) {
        SCOPED_TRACE(c.name);
        // Saved at once, so the wipe is not in the same batch as the case's own writes.
        PlayerPrefs::deleteAll();
        ASSERT_TRUE(PlayerPrefs::save());
        c.write();
        // The write ran once; each phase builds on the one before, and the same three expectations
        // must hold in all of them.
        for (const char* phase : {"in memory", "committed", "reopened"}) {
            SCOPED_TRACE(phase);
            if (std::string(phase) == "committed") {
                ASSERT_TRUE(PlayerPrefs::save());
            } else if (std::string(phase) == "reopened") {
                reopen();
            }
            EXPECT_EQ(PlayerPrefs::hasKey("k"), c.has);
            EXPECT_EQ(PlayerPrefs::getInt("k", 7), c.asInt);
            EXPECT_EQ(PlayerPrefs::getString("k", "d"), c.asText);
        }
        // Only the deleteAll case sets "other". This runs after the reopen, so it shows that the
        // wipe covers keys which were not set again.
        EXPECT_FALSE(PlayerPrefs::hasKey("other"));
    }
    EXPECT_EQ(PlayerPrefs::getInt("absent"), 0);
    EXPECT_EQ(PlayerPrefs::getString("absent"), "");
}

TEST_F(Prefs, AwkwardKeysAndValuesRoundTripAndStayData) {
    const std::string keys[] = {
        "it's \"quoted\"",
        "100% sure_",
        "'); DROP TABLE prefs; --",
        std::string("\x01\x02\x7f\xfe\xff tab\t nl\n", 13),
        "没有找到key：",
        "",
    };
    // Each key gets its own number, so a value that came back under the wrong key would show.
    int n = 0;
    for (const std::string& key : keys) {
        PlayerPrefs::setString(key, key + "|value");
        PlayerPrefs::setInt(key + "#int", ++n);
    }
    // There is no save before this: the close inside has to write everything.
    reopen();
    n = 0;
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(PlayerPrefs::getString(key), key + "|value");
        EXPECT_EQ(PlayerPrefs::getInt(key + "#int"), ++n);
    }
    // The keys were stored as data: the table and every row are still there, LIKE patterns in
    // keys matched nothing else.
    PlayerPrefs::close();
    RawDb raw(file());
    // Two rows for each key, one string and one int: 12 for the six keys.
    EXPECT_EQ(raw.query("SELECT count(*) FROM prefs"),
              std::vector<std::string>{std::to_string(2 * std::size(keys))});
    EXPECT_EQ(raw.query("SELECT text_value FROM prefs WHERE key = ?1", "没有找到key："),
              std::vector<std::string>{"没有找到key：|value"});
}

TEST_F(Prefs, WritesOfAFrameReachTheFileInOneCommitAtTheFrameEnd) {
    Engine engine;
    PlayerPrefs::attach(engine);
    PlayerPrefs::setInt("level", 4);
    PlayerPrefs::setString("brushlist", "0|3");
    PlayerPrefs::setInt("level", 5);
    EXPECT_EQ(PlayerPrefs::getInt("level"), 5);

    RawDb raw(file());
    // The table exists from the open on, but the three sets above are still held in memory, so
    // another connection counts no rows.
    EXPECT_EQ(raw.query("SELECT count(*) FROM prefs"), std::vector<std::string>{"0"});
    engine.tick(0.016F);
    // Setting "level" to 4 and then 5 leaves one row with 5. In a string row int_value is null, so
    // coalesce falls through to the text.
    EXPECT_EQ(raw.query("SELECT key || '=' || kind || ':' || coalesce(int_value, text_value) "
                        "FROM prefs ORDER BY key"),
              (std::vector<std::string>{"brushlist=string:0|3", "level=int:5"}));

    PlayerPrefs::deleteKey("level");
    // Quitting commits the pending delete without another tick.
    engine.quit();
    EXPECT_EQ(raw.query("SELECT key FROM prefs"), std::vector<std::string>{"brushlist"});
    EXPECT_EQ(raw.query("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST_F(Prefs, GoingToTheBackgroundCommitsIntoTheDatabaseFile) {
    PlayerPrefs::setInt("music_mute", 1);
    // In write-ahead mode a plain commit may sit only in the log beside the database until a
    // checkpoint moves it into the main file.
    PlayerPrefs::onAppBackground();
    // Checkpointed: the main file alone (without its log) holds the value.
    const auto copy = dir / "copy.sqlite3";
    prefstest::writeBytes(copy, prefstest::readBytes(file()));
    RawDb raw(copy);
    EXPECT_EQ(raw.query("SELECT int_value FROM prefs WHERE key = 'music_mute'"),
              std::vector<std::string>{"1"});
}

TEST_F(Prefs, DeleteAllWipesWhatIsStored) {
    PlayerPrefs::setInt("a", 1);
    PlayerPrefs::setInt("b", 2);
    // Puts both values into the file first, so that deleteAll has stored rows to remove and not
    // just pending changes.
    reopen();
    PlayerPrefs::deleteAll();
    EXPECT_FALSE(PlayerPrefs::hasKey("a"));
    reopen();
    EXPECT_FALSE(PlayerPrefs::hasKey("a"));
    EXPECT_FALSE(PlayerPrefs::hasKey("b"));
}

TEST_F(Prefs, FailedCommitKeepsChangesPendingAndLogsOnce) {
    PlayerPrefs::setInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::save());
    // Another program holds the write lock: commits fail until it lets go.
    RawDb other(file());
    // This takes SQLite's write lock without changing anything.
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
    LogCapture log;
    PlayerPrefs::setInt("a", 2);
    EXPECT_FALSE(PlayerPrefs::save());
    EXPECT_FALSE(PlayerPrefs::save());
    EXPECT_EQ(log.count(LogSeverity::Error), 1);
    EXPECT_TRUE(log.contains("stay pending"));
    EXPECT_EQ(PlayerPrefs::getInt("a"), 2);
    ASSERT_TRUE(other.exec("ROLLBACK"));
    // The value is not set again: the change kept from the failed saves is what gets written.
    EXPECT_TRUE(PlayerPrefs::save());
    reopen();
    EXPECT_EQ(PlayerPrefs::getInt("a"), 2);

    // Still locked when the store closes: the loss is said out loud.
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
    PlayerPrefs::setInt("a", 3);
    // Cleared so that the line found below can only come from the close.
    log.clear();
    PlayerPrefs::close();
    EXPECT_TRUE(log.contains("are lost"));
    ASSERT_TRUE(other.exec("ROLLBACK"));
}

TEST_F(Prefs, TraceRecordsSetsDeletesAndCommits) {
    const auto tracePath = dir / "trace.jsonl";
    ASSERT_TRUE(Trace::open(tracePath.string()));
    PlayerPrefs::setInt("currentlevel", 3);
    PlayerPrefs::setString("leveljoin", "1|2");
    // Deleting a key that was not set is still traced and still counts as a change, which makes
    // the commit below 3: two sets and one delete.
    PlayerPrefs::deleteKey("gone");
    PlayerPrefs::save();
    PlayerPrefs::save(); // nothing pending: no second commit line
    Trace::close();

    std::istringstream lines(prefstest::readBytes(tracePath));
    std::vector<nlohmann::json> prefs;
    for (std::string line; std::getline(lines, line);) {
        auto json = nlohmann::json::parse(line);
        if (json["kind"] == "prefs") {
            // These two fields are left out of the comparison; the others must match exactly and
            // in order.
            json.erase("f");
            json.erase("t");
            prefs.push_back(json);
        }
    }
    const std::vector<nlohmann::json> expected = {
        {{"kind", "prefs"}, {"op", "set"}, {"key", "currentlevel"}, {"value", 3}},
        {{"kind", "prefs"}, {"op", "set"}, {"key", "leveljoin"}, {"value", "1|2"}},
        {{"kind", "prefs"}, {"op", "delete"}, {"key", "gone"}},
        {{"kind", "prefs"}, {"op", "commit"}, {"changes", 3}},
    };
    EXPECT_EQ(prefs, expected);
}

TEST(PrefsWithoutStore, KeepValuesInMemoryAndSayOnce) {
    PlayerPrefs::close();
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::isOpen());
    EXPECT_EQ(PlayerPrefs::getInt("newplayer", 1), 1);
    PlayerPrefs::setInt("newplayer", 0);
    EXPECT_EQ(PlayerPrefs::getInt("newplayer", 1), 0);
    // With no store there is nothing that can fail, so save reports success.
    EXPECT_TRUE(PlayerPrefs::save());
    PlayerPrefs::setInt("currentlevel", 2);
    EXPECT_TRUE(PlayerPrefs::save());
    EXPECT_EQ(log.count(LogSeverity::Warning), 1);
    EXPECT_TRUE(log.contains("memory only"));
    // Closing also forgets values that lived in memory only.
    PlayerPrefs::close();
    EXPECT_FALSE(PlayerPrefs::hasKey("newplayer"));
}

TEST(PrefsWithoutStore, AnUnusableDataFolderFallsBackToMemory) {
    const auto dir = prefstest::freshDir("UnusableDataFolder");
    prefstest::writeBytes(dir / "plain-file", "x");
    LogCapture log;
    // No folder can be made below a plain file, so the open fails, yet the calls after it still
    // work from memory.
    EXPECT_FALSE(PlayerPrefs::open(dir / "plain-file" / "data"));
    EXPECT_TRUE(log.contains("plain-file"));
    PlayerPrefs::setString("brushlist", "0");
    EXPECT_EQ(PlayerPrefs::getString("brushlist"), "0");
    PlayerPrefs::close();
}

TEST_F(Prefs, AnIntEditedOutOfRangeIsSkippedWithALineAndTheRestLoads) {
    PlayerPrefs::setInt("currentlevel", 4);
    PlayerPrefs::close();
    {
        // The store is closed while the row goes in, and the block drops this connection before
        // the store is opened again. The number is 2 to the power of 40, which SQLite stores but a
        // 32-bit int cannot hold.
        RawDb raw(file());
        ASSERT_TRUE(raw.exec("INSERT INTO prefs(key, kind, int_value) VALUES('huge', 'int', "
                             "1099511627776)"));
    }
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::open(dir));
    EXPECT_EQ(PlayerPrefs::getInt("currentlevel"), 4);
    EXPECT_FALSE(PlayerPrefs::hasKey("huge"));
    EXPECT_EQ(log.count(LogSeverity::Warning), 1);
    EXPECT_TRUE(log.contains("\"huge\""));
    // One unusable row does not count as a damaged file, so no copy is moved aside.
    EXPECT_TRUE(prefstest::filesStartingWith(dir, "prefs.sqlite3.corrupt-").empty());
}

TEST(PrefsFreshStore, IsMadeWholeInLogModeAndALeftoverOfAStoppedRunIsNoObstacle) {
    const std::filesystem::path dir = prefstest::freshDir("fresh-store");
    const std::filesystem::path file = dir / SqlitePreferenceStore::kFileName;
    // A run stopped while it made its store leaves the half-made copy beside the place.
    prefstest::writeBytes(file.string() + ".new", "a stopped run's half-made store");
    ASSERT_TRUE(PlayerPrefs::open(dir));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
    {
        // Before anything is saved the file is complete: another program reads an empty table.
        RawDb raw(file);
        EXPECT_EQ(raw.query("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
        EXPECT_EQ(raw.query("PRAGMA user_version"), std::vector<std::string>{"1"});
        EXPECT_EQ(raw.query("SELECT count(*) FROM prefs"), std::vector<std::string>{"0"});
    }
    PlayerPrefs::setInt("currentlevel", 3);
    PlayerPrefs::save();
    PlayerPrefs::close();
    ASSERT_TRUE(PlayerPrefs::open(dir));
    EXPECT_EQ(PlayerPrefs::getInt("currentlevel"), 3);
    // No fixture closes here; left open, the store would carry over into the next test.
    PlayerPrefs::close();
}
