/*
 * Checks what PlayerPrefs::open does when the store on disk cannot be used: it moves the file
 * aside under a name starting with "prefs.sqlite3.corrupt-", logs why, and goes on with a new,
 * empty store. One table of cases damages or replaces the file, another leaves a readable database
 * whose schema differs from the expected one, and a last check shows that an intact store is left
 * in place. PlayerPrefs is shared by the whole process, so each open is matched by a close before
 * the file is touched directly.
 */
#include "prefs_test_support.h"

#include "platform/core/debug_log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/sqlite_preference_store.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;
namespace fs = std::filesystem;
using prefstest::RawDb;

namespace {

/// A store with enough rows to span several pages, written and closed by the real front.
void writeRealStore(const fs::path& dir) {
    // A fatal gtest assertion needs a function returning void, which is why these helpers hand
    // nothing back.
    ASSERT_TRUE(PlayerPrefs::open(dir));
    for (int i = 0; i < 300; ++i) {
        // 300 values of 100 characters make at least 30000 bytes, more than seven pages of 4096,
        // so the cases below have pages to cut off or damage.
        PlayerPrefs::setString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
    }
    PlayerPrefs::close();
}

// Asks SQLite where the first listed index has its root page, then overwrites the start of that
// page in the raw file. The rest of the file is untouched, so the damage is confined to the index.
void damageIndexPage(const fs::path& file) {
    int root = 0;
    {
        // The inner block ends the raw connection before the file's bytes are read and rewritten.
        RawDb raw(file);
        root =
            std::stoi(raw.query("SELECT rootpage FROM sqlite_schema WHERE type = 'index'").at(0));
    }
    std::string bytes = prefstest::readBytes(file);
    // SQLite numbers pages from 1, so page 3 starts at 2 * 4096 = 8192. This relies on a page size
    // of 4096.
    const std::size_t at = static_cast<std::size_t>(root - 1) * 4096;
    ASSERT_LT(at + 200, bytes.size());
    for (std::size_t i = at; i < at + 200; ++i) {
        bytes[i] = static_cast<char>(0xA5);
    }
    prefstest::writeBytes(file, bytes);
}

// `make` gets the directory as well as the file because some cases first write a real store
// through PlayerPrefs. `isDirectory` marks the case whose original cannot be read as one string of
// bytes.
struct CorruptCase {
    const char* name;
    std::function<void(const fs::path& dir, const fs::path& file)> make;
    bool isDirectory;
};

const CorruptCase kCorruptCases[] = {
    {"garbage bytes with side files",
     [](const fs::path&, const fs::path& file) {
         std::string garbage;
         for (int i = 0; i < 5000; ++i) {
             // Repeatable noise: the first two bytes are 0 and 138, so the file cannot start with
             // SQLite's header text.
             garbage.push_back(static_cast<char>((i * 7919) % 251));
         }
         prefstest::writeBytes(file, garbage);
         prefstest::writeBytes(file.string() + "-wal", "not a log");
         prefstest::writeBytes(file.string() + "-shm", "not shared memory");
     },
     false},
    {"truncated header",
     [](const fs::path& dir, const fs::path& file) {
         writeRealStore(dir);
         // SQLite's header takes 100 bytes, so 60 keep its opening text but not the whole header.
         prefstest::writeBytes(file, prefstest::readBytes(file).substr(0, 60));
     },
     false},
    {"truncated to its first pages",
     [](const fs::path& dir, const fs::path& file) {
         writeRealStore(dir);
         const std::string bytes = prefstest::readBytes(file);
         // Makes sure the cut to two pages really removes something.
         ASSERT_GT(bytes.size(), 3 * 4096U);
         prefstest::writeBytes(file, bytes.substr(0, 2 * 4096));
     },
     false},
    {"damaged index page fails the integrity check",
     [](const fs::path& dir, const fs::path& file) {
         writeRealStore(dir);
         damageIndexPage(file);
     },
     false},
    {"another program's database",
     [](const fs::path&, const fs::path& file) {
         // SQLite takes a zero-byte file as a valid empty database, so the table below makes a
         // sound database that merely belongs to something else.
         prefstest::writeBytes(file, "");
         RawDb raw(file);
         raw.exec("CREATE TABLE scores(player TEXT, points INTEGER)");
     },
     false},
    {"prefs table with other columns",
     [](const fs::path&, const fs::path& file) {
         prefstest::writeBytes(file, "");
         RawDb raw(file);
         raw.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value BLOB)");
     },
     false},
    {"a directory in its place",
     [](const fs::path&, const fs::path& file) {
         // The nested file shows later that the whole tree was moved, not just an empty directory.
         fs::create_directories(file / "inside");
         prefstest::writeBytes(file / "inside" / "note.txt", "kept");
     },
     true},
};

} // namespace

TEST(CorruptStore, IsMovedAsideLoggedAndReplacedByAWorkingStore) {
    for (const CorruptCase& c : kCorruptCases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own directory, so the copies counted below can only come from that
        // case.
        const fs::path dir = prefstest::freshDir("corrupt");
        const fs::path file = dir / SqlitePreferenceStore::kFileName;
        c.make(dir, file);
        // Read before open, which puts a new store at this path.
        const std::string original = c.isDirectory ? "" : prefstest::readBytes(file);

        // Capturing starts after `make`, which may open a store itself, so the single error
        // counted below comes from the open under test.
        LogCapture log;
        ASSERT_TRUE(PlayerPrefs::open(dir));
        EXPECT_TRUE(log.contains("moved it aside")) << c.name;
        EXPECT_EQ(log.count(LogSeverity::Error), 1);
        // Several cases had a key1 in the old store; the replacement must not carry it over.
        EXPECT_FALSE(PlayerPrefs::hasKey("key1"));

        // Kept, byte for byte, under the dated name; side files follow it.
        const auto kept = prefstest::filesStartingWith(dir, "prefs.sqlite3.corrupt-");
        // Side files share the prefix of the main copy, so they are filtered out to leave the one
        // main file.
        std::vector<fs::path> keptMain;
        for (const auto& p : kept) {
            const std::string n = p.filename().string();
            if (!n.ends_with("-wal") && !n.ends_with("-shm")) {
                keptMain.push_back(p);
            }
        }
        ASSERT_EQ(keptMain.size(), 1U);
        EXPECT_TRUE(log.contains(keptMain[0].filename().string()));
        if (c.isDirectory) {
            EXPECT_EQ(prefstest::readBytes(keptMain[0] / "inside" / "note.txt"), "kept");
        } else {
            // Compared inside EXPECT_TRUE so that a mismatch prints the short message and not
            // thousands of raw bytes.
            EXPECT_TRUE(prefstest::readBytes(keptMain[0]) == original) << "kept copy differs";
        }
        // The case is picked by its name, so renaming it would skip these checks without a
        // failure.
        if (std::string(c.name).find("side files") != std::string::npos) {
            EXPECT_EQ(prefstest::readBytes(keptMain[0].string() + "-wal"), "not a log");
            // SQLite rebuilds its shared-memory index; it only has to move along.
            EXPECT_TRUE(std::filesystem::exists(keptMain[0].string() + "-shm"));
        }

        PlayerPrefs::setString("fresh", "works");
        PlayerPrefs::close();
        // The second open shows that the replacement was really written to disk and is not itself
        // taken for a corrupt store.
        ASSERT_TRUE(PlayerPrefs::open(dir));
        EXPECT_EQ(PlayerPrefs::getString("fresh"), "works");
        PlayerPrefs::close();
        RawDb raw(file);
        EXPECT_EQ(raw.query("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    }
}

TEST(CorruptStore, TwoCorruptionsInOneSecondKeepBothCopies) {
    const fs::path dir = prefstest::freshDir("corrupt-twice");
    const fs::path file = dir / SqlitePreferenceStore::kFileName;
    // The second round overwrites the working store that the first open left behind. If both
    // copies were given the same name, the count at the end would be 1.
    for (const char* garbage : {"first garbage that is no database", "second garbage, also bad"}) {
        prefstest::writeBytes(file, std::string(garbage) + std::string(200, '!'));
        ASSERT_TRUE(PlayerPrefs::open(dir));
        PlayerPrefs::close();
    }
    // Both kept, whether or not the clock moved on between them.
    EXPECT_EQ(prefstest::filesStartingWith(dir, "prefs.sqlite3.corrupt-").size(), 2U);
}

namespace {

/// A store whose prefs table is ours, then `extra` run on it.
void ourStoreWith(const fs::path& dir, const std::string& extra) {
    // The store is made through PlayerPrefs and closed before `extra` runs on a raw connection.
    // The value 4 is the marker that tells a kept store from a replaced one.
    ASSERT_TRUE(PlayerPrefs::open(dir));
    PlayerPrefs::setInt("currentlevel", 4);
    PlayerPrefs::close();
    RawDb raw(dir / SqlitePreferenceStore::kFileName);
    ASSERT_TRUE(raw.ok());
    ASSERT_TRUE(raw.exec(extra)) << extra;
}

} // namespace

TEST(CorruptStore, AStoreThatIsNotExactlyOursIsMovedAsideNamingWhatDiffers) {
    // All of these stay readable SQLite databases; only the schema differs, and the log must name
    // the difference. The aa_ name sorts ahead of prefs, so the table is met even when prefs is
    // not the first one listed.
    const struct {
        const char* name;
        std::string extra;
        const char* reason;
    } cases[] = {
        {"an extra index", "CREATE INDEX zz_by_kind ON prefs(kind)",
         "unexpected schema (has index zz_by_kind)"},
        {"an extra trigger",
         "CREATE TRIGGER zz_wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END",
         "unexpected schema (has trigger zz_wipe)"},
        {"an extra table sorted first", "CREATE TABLE aa_other(x)",
         "unexpected schema (has table aa_other)"},
        {"the same columns without the constraints",
         "DROP TABLE prefs; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, "
         "int_value INTEGER, text_value TEXT)",
         "unexpected schema (the prefs table's constraints differ)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = prefstest::freshDir("not_ours");
        ourStoreWith(dir, c.extra);
        LogCapture log;
        ASSERT_TRUE(PlayerPrefs::open(dir));
        EXPECT_TRUE(log.contains(c.reason)) << (log.lines().empty() ? "" : log.lines()[0].text);
        EXPECT_TRUE(log.contains("moved it aside"));
        EXPECT_FALSE(PlayerPrefs::hasKey("currentlevel"));
        PlayerPrefs::close();
    }
    // Our own store, however its text is laid out by SQLite, is taken as it is.
    const fs::path dir = prefstest::freshDir("ours");
    // SELECT 1 runs through the same helper but changes nothing, which makes this the control
    // case.
    ourStoreWith(dir, "SELECT 1");
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::open(dir));
    // The default of -1 would show a lost value; 4 proves the original store is still in use.
    EXPECT_EQ(PlayerPrefs::getInt("currentlevel", -1), 4);
    EXPECT_EQ(log.count(LogSeverity::Error), 0);
    PlayerPrefs::close();
}
