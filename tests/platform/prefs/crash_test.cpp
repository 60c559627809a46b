/*
 * Kills a process that is busy writing preferences and checks what survives on disk. Each round
 * forks a writer that commits once per frame and reports the frame number through a pipe; the
 * parent kills it after a random delay, reopens the store and compares it with the last report.
 * Since a frame's contents follow from its number alone, expectStoreHolds can work out the whole
 * expected store from the stored frame. Later rounds continue on the same directory, so recovered
 * stores are written to and killed again.
 */
#include "prefs_test_support.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/sqlite_preference_store.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr int kSlots = 37;

std::string pad(int frame) {
    // The length runs from 0 to 699, so values grow and shrink between writes: frame 27 gives 27
    // times 'b', and frame 700 an empty string.
    return std::string(static_cast<std::size_t>(frame % 700), static_cast<char>('a' + frame % 26));
}

/// The child: a game that writes keys every frame and reports each frame whose end-of-frame
/// commit has returned. It goes on from what the store holds until it is killed.
[[noreturn]] void runWriter(const fs::path& dir, int reportFd) {
    Debug::setQuiet(true);
    Engine engine;
    if (!PlayerPrefs::open(dir)) {
        // _exit skips exit handlers and stdio flushing, which the forked child shares as copies
        // with the test process.
        _exit(2);
    }
    PlayerPrefs::attach(engine);
    int frame = PlayerPrefs::getInt("frame", 0);
    while (frame < 10'000'000) {
        ++frame;
        PlayerPrefs::setInt("frame", frame);
        PlayerPrefs::setString("frame_text", std::to_string(frame));
        PlayerPrefs::setInt("slot" + std::to_string(frame % kSlots), frame);
        PlayerPrefs::setString("pad" + std::to_string(frame % kSlots), pad(frame));
        // The key comes and goes on alternate frames, so deletions are put to the test as well as
        // writes.
        if (frame % 2 == 1) {
            PlayerPrefs::setInt("odd", frame);
        } else {
            PlayerPrefs::deleteKey("odd");
        }
        // The report below must follow this call, because a reported frame counts as committed.
        engine.tick(0.016F);
        if (write(reportFd, &frame, sizeof frame) != sizeof frame) {
            _exit(3);
        }
    }
    _exit(0);
}

int roundsToRun() {
    const char* text = std::getenv("INKPASS_PREFS_CRASH_ROUNDS");
    // Text that isn't a number is read as 0 and raised to 1, so at least one round runs.
    return text != nullptr ? std::max(1, std::atoi(text)) : 5;
}

/// Kills one writer after `delay`; returns the last frame it reported as committed (0: none).
int killWriterAfter(const fs::path& dir, std::chrono::microseconds delay) {
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return 0;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        runWriter(dir, fds[1]);
    }
    // With this end closed, the child's death shows up as end of file, and the short read ends
    // readReports.
    close(fds[1]);
    int last = 0;
    auto readReports = [&](int timeoutMs) {
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, timeoutMs) > 0) {
            int frame = 0;
            if (read(fds[0], &frame, sizeof frame) != sizeof frame) {
                return;
            }
            last = frame;
            timeoutMs = 0;
        }
    };
    const auto until = std::chrono::steady_clock::now() + delay;
    while (std::chrono::steady_clock::now() < until) {
        // Emptying the pipe all along keeps it from filling up and blocking the writer.
        readReports(0);
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Reports sent just before the kill are still in the pipe and would otherwise be missed.
    readReports(0);
    close(fds[0]);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;
    return last;
}

/// Every committed frame 1…frame left its mark; nothing of a later, uncommitted frame shows.
void expectStoreHolds(int frame) {
    EXPECT_EQ(PlayerPrefs::getString("frame_text"), frame > 0 ? std::to_string(frame) : "");
    for (int slot = 0; slot < kSlots; ++slot) {
        // Finds the last frame up to this one that wrote the slot. For frame 40, slot 2 gives 40 -
        // 1 = 39 and slot 5 gives 40 - 35 = 5. For frame 10, slot 20 gives 10 - 27 = -17: not
        // written yet.
        int latest = frame - ((frame - slot) % kSlots + kSlots) % kSlots;
        if (latest < 1) {
            EXPECT_FALSE(PlayerPrefs::hasKey("slot" + std::to_string(slot)));
            continue;
        }
        EXPECT_EQ(PlayerPrefs::getInt("slot" + std::to_string(slot)), latest) << "slot " << slot;
        EXPECT_EQ(PlayerPrefs::getString("pad" + std::to_string(slot)), pad(latest));
    }
    EXPECT_EQ(PlayerPrefs::hasKey("odd"), frame % 2 == 1);
}

} // namespace

TEST(PrefsCrash, KilledWriterNeverLosesACommittedFrameNorCorruptsTheStore) {
    const fs::path dir = prefstest::freshDir("crash");
    const fs::path file = dir / SqlitePreferenceStore::kFileName;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 40'000);
    // An open SQLite connection must not be carried across a fork.
    PlayerPrefs::close();

    int previous = 0;
    const int rounds = roundsToRun();
    for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int reported = killWriterAfter(dir, std::chrono::microseconds(delayUs(random)));
        // A very early kill can come before the file exists.
        if (fs::exists(file)) {
            prefstest::RawDb raw(file);
            // Checked before PlayerPrefs opens the store, since opening would move a damaged file
            // aside.
            EXPECT_EQ(raw.query("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
        }
        ASSERT_TRUE(PlayerPrefs::open(dir));
        const int stored = PlayerPrefs::getInt("frame", 0);
        // The kill may land after a commit and before its report: one frame more, never less.
        EXPECT_GE(stored, std::max(reported, previous));
        // A writer killed before its first report returns 0, so previous keeps the bound: after
        // 120 frames, only 120 or 121 will do.
        EXPECT_LE(stored, std::max(reported, previous) + 1);
        expectStoreHolds(stored);
        PlayerPrefs::close();
        previous = stored;
    }
    // A store that was replaced along the way would have left a copy here.
    EXPECT_TRUE(prefstest::filesStartingWith(dir, "prefs.sqlite3.corrupt-").empty());
    std::printf("%d rounds, %d frames committed in all\n", rounds, previous);
}
