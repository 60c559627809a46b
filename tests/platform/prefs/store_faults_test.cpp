// A store that cannot be opened now (locked, another instance, a full disk, a read-only
// folder) is left exactly as it is; only a damaged one is moved aside.
#include "prefs_test_support.h"
#include "support/child_process.h"
#include "support/small_disk.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/sqlite_preference_store.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

using namespace platform;
using prefstest::RawDb;
namespace fs = std::filesystem;

namespace {

/// A store with progress in it, closed (so the file alone holds it).
fs::path storeWithProgress(const std::string& name) {
    const fs::path dir = prefstest::freshDir(name);
    EXPECT_TRUE(PlayerPrefs::open(dir));
    PlayerPrefs::setInt("currentlevel", 41);
    PlayerPrefs::setString("brushlist", "0|3|5");
    PlayerPrefs::close();
    return dir;
}

fs::path storeFile(const fs::path& dir) {
    return dir / SqlitePreferenceStore::kFileName;
}

/// The store as it lies: the file's bytes and no copy moved aside.
void expectUntouched(const fs::path& dir, const std::string& bytesBefore) {
    EXPECT_TRUE(prefstest::readBytes(storeFile(dir)) == bytesBefore) << "the file changed";
    EXPECT_TRUE(prefstest::filesStartingWith(dir, "prefs.sqlite3.corrupt-").empty());
    RawDb raw(storeFile(dir));
    EXPECT_EQ(raw.query("SELECT int_value FROM prefs WHERE key = 'currentlevel'"),
              std::vector<std::string>{"41"});
}

/// Another program holding the store exclusively until the connection is dropped.
std::unique_ptr<RawDb> lockedByAnother(const fs::path& dir) {
    auto other = std::make_unique<RawDb>(storeFile(dir));
    const bool locked = other->exec("PRAGMA locking_mode = EXCLUSIVE") &&
                        other->exec("BEGIN EXCLUSIVE") && other->exec("SELECT * FROM prefs");
    return locked ? std::move(other) : nullptr;
}

} // namespace

TEST(StoreFaults, ALockedStoreIsLeftAloneAndTheRunKeepsItsChangesInMemory) {
    const fs::path dir = storeWithProgress("locked");
    const std::string before = prefstest::readBytes(storeFile(dir));
    auto other = lockedByAnother(dir);
    ASSERT_TRUE(other);

    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::open(dir));
    ASSERT_EQ(log.count(LogSeverity::Error), 1);
    EXPECT_TRUE(log.contains("database is locked"));
    EXPECT_TRUE(log.contains("left as it is"));
    PlayerPrefs::setInt("currentlevel", 0); // a run at level 1 that must not reach the file
    EXPECT_TRUE(PlayerPrefs::save());
    PlayerPrefs::close();

    other.reset();
    expectUntouched(dir, before);
    ASSERT_TRUE(PlayerPrefs::open(dir));
    EXPECT_EQ(PlayerPrefs::getInt("currentlevel"), 41);
    PlayerPrefs::close();
}

TEST(StoreFaults, AStoreHeldOnlyBrieflyIsWaitedFor) {
    const fs::path dir = storeWithProgress("briefly");
    auto other = lockedByAnother(dir);
    ASSERT_TRUE(other);
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        other.reset();
    });
    LogCapture log;
    const bool opened = PlayerPrefs::open(dir);
    release.join();
    EXPECT_TRUE(opened);
    EXPECT_EQ(log.count(LogSeverity::Error), 0);
    EXPECT_EQ(PlayerPrefs::getInt("currentlevel"), 41);
    PlayerPrefs::close();
}

TEST(StoreFaults, ASecondInstanceOnTheSameFolderSaysSoAndChangesNothing) {
    const fs::path dir = storeWithProgress("second-instance");
    auto first = SqlitePreferenceStore::open(dir);
    ASSERT_TRUE(first && first->persists());
    const std::string before = prefstest::readBytes(storeFile(dir));

    LogCapture log;
    auto second = SqlitePreferenceStore::open(dir);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->persists());
    ASSERT_EQ(log.count(LogSeverity::Error), 1);
    EXPECT_TRUE(log.contains("another instance of the game is using " + dir.string()));
    const PrefMap shown = second->load();
    ASSERT_TRUE(shown.contains("currentlevel")) << "it still shows the stored progress";
    EXPECT_EQ(std::get<int>(shown.at("currentlevel")), 41);
    PrefChanges changes;
    changes.writes.emplace("currentlevel", PrefValue(0));
    std::string error;
    EXPECT_TRUE(second->commit(changes, error));
    second.reset();
    first.reset();
    expectUntouched(dir, before);

    // Once the first has gone, the folder is free again.
    auto later = SqlitePreferenceStore::open(dir);
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->persists());
    later.reset();
    // Opening the folder the front already has open is not a second instance.
    ASSERT_TRUE(PlayerPrefs::open(dir));
    EXPECT_TRUE(PlayerPrefs::open(dir));
    EXPECT_EQ(PlayerPrefs::getInt("currentlevel"), 41);
    PlayerPrefs::close();
}

namespace {

struct DiskCase {
    const char* name;
    std::function<bool(const fs::path& dir)> fault; // in the child, before it opens the store
};

class UnwritableDisk : public ::testing::TestWithParam<DiskCase> {};

} // namespace

TEST_P(UnwritableDisk, LeavesTheStoreUntouchedAndTheRunGoesOn) {
    const DiskCase& c = GetParam();
    const fs::path dir = storeWithProgress(std::string("disk-") + c.name);
    const std::string before = prefstest::readBytes(storeFile(dir));
    const int code = testsupport::inChild([&] {
        if (!c.fault(dir)) {
            return 10;
        }
        Debug::setQuiet(true);
        LogCapture log;
        PlayerPrefs::open(dir);
        if (PlayerPrefs::getInt("currentlevel", -1) != 41 ||
            PlayerPrefs::getString("brushlist") != "0|3|5") {
            return 12; // what the file holds is readable, and the run must show it
        }
        // The run plays on and saves every frame, as the game would.
        for (int frame = 0; frame < 5; ++frame) {
            PlayerPrefs::setInt("currentlevel", frame);
            PlayerPrefs::setString("pad", std::string(20000, 'x'));
            PlayerPrefs::save();
        }
        PlayerPrefs::close();
        return log.count(LogSeverity::Error) >= 1 ? 0 : 11;
    });
    EXPECT_EQ(code, 0) << "10: the fault could not be set up; 11: no line said why; 12: the "
                          "stored values were not shown";
    expectUntouched(dir, before);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UnwritableDisk,
    ::testing::Values(
        DiskCase{"full_at_open", [](const fs::path&) { return testsupport::fillDiskAt(0); }},
        DiskCase{"full_at_16_KB", [](const fs::path&) { return testsupport::fillDiskAt(16384); }},
        DiskCase{"read_only_folder",
                 [](const fs::path& dir) {
                     return chmod(storeFile(dir).c_str(), 0444) == 0 &&
                            chmod(dir.c_str(), 0555) == 0 && testsupport::dropRoot();
                 }}),
    [](const auto& each) { return std::string(each.param.name); });

namespace {

std::uintmax_t sizeOr0(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    return error ? 0 : size;
}

} // namespace

TEST(SmallDisk, SixtyLevelsOnA256KBDiskAreAllKeptAndTheLogStaysSmall) {
    const fs::path mountAt = prefstest::freshDir("small-disk");
    testsupport::SmallDisk disk(mountAt, 256 * 1024);
    if (!disk.ok()) {
        GTEST_SKIP() << "no small disk to test on (" << disk.why()
                     << "); it needs root with CAP_SYS_ADMIN";
    }
    const fs::path dir = mountAt / "D";
    Engine engine;
    ASSERT_TRUE(PlayerPrefs::open(dir));
    PlayerPrefs::attach(engine);
    LogCapture log;
    std::string joined = "1";
    std::uintmax_t largestLog = 0;
    for (int level = 1; level < 60; ++level) {
        // What a level writes, frame by frame: the pass, the next level, the set entered, the
        // brush picked, then some frames of play.
        joined += "|" + std::to_string(level % 30 + 1);
        PlayerPrefs::setInt("currentlevel", level);
        engine.tick(0.016F);
        PlayerPrefs::setInt("newplayer", level <= 1 ? 1 : 0);
        PlayerPrefs::setString("leveljoin", joined);
        engine.tick(0.016F);
        PlayerPrefs::setInt("currentbrushid", level % 9);
        engine.tick(0.016F);
        for (int frame = 0; frame < 10; ++frame) {
            PlayerPrefs::setString("brushlist", "0|" + std::to_string(level + frame));
            engine.tick(0.016F);
        }
        largestLog = std::max(largestLog, sizeOr0(dir / "prefs.sqlite3-wal"));
    }
    EXPECT_EQ(log.count(LogSeverity::Error), 0) << "a commit failed on the small disk";
    EXPECT_LE(largestLog, 160U * 1024U) << "the log grew without bound";
    // Idle: the log is folded in and cut to nothing.
    for (int frame = 0; frame < 40; ++frame) {
        engine.tick(0.016F);
    }
    EXPECT_EQ(sizeOr0(dir / "prefs.sqlite3-wal"), 0U);
    PlayerPrefs::close();
    ASSERT_TRUE(PlayerPrefs::open(dir));
    EXPECT_EQ(PlayerPrefs::getInt("currentlevel", -1), 59);
    PlayerPrefs::close();
}
