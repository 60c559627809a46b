// The whole program under faults a player's phone or desktop throws at it: killed at random
// moments of play, a store locked by another program, a second run on the same data folder,
// a full disk, a read-only folder. The store must come through untouched or whole, and
// progress must never go back.
#include "platform/prefs/player_prefs.h"
#include "support/child_process.h"
#include "support/small_disk.h"
#include "support/test_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// The store's rows, key -> value as text, read the way any SQLite client reads it. An
/// "error" key holds the client's complaint, if any.
std::map<std::string, std::string> storeRows(const fs::path& file) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        rows["error"] = db != nullptr ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    if (sqlite3_step(check) != SQLITE_ROW ||
        std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) != "ok") {
        rows["error"] = "integrity check failed";
    }
    sqlite3_finalize(check);
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, coalesce(int_value, text_value) FROM prefs", -1, &all,
                           nullptr) == SQLITE_OK) {
        while (sqlite3_step(all) == SQLITE_ROW) {
            const auto* value = sqlite3_column_text(all, 1);
            rows[reinterpret_cast<const char*>(sqlite3_column_text(all, 0))] =
                value != nullptr ? reinterpret_cast<const char*>(value) : "";
        }
    } else {
        rows["error"] = sqlite3_errmsg(db);
    }
    sqlite3_finalize(all);
    sqlite3_close(db);
    return rows;
}

struct Outcome {
    int exitCode = -1; // -1: killed, or did not end by itself
    std::string output;
};

/// Starts the inkpass program with `args`; `inChild` runs in the child before the program
/// starts (limits, dropping root). Call finish() or kill().
class Program {
public:
    Program(const std::vector<std::string>& args, const fs::path& output,
            const std::function<bool()>& inChild = {})
        : m_output(output) {
        m_pid = fork();
        if (m_pid == 0) {
            const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                dup2(fd, 1);
                dup2(fd, 2);
            }
            if (inChild && !inChild()) {
                _exit(90);
            }
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(INKPASS_HOST_BINARY));
            for (const std::string& a : args) {
                argv.push_back(const_cast<char*>(a.c_str()));
            }
            argv.push_back(nullptr);
            execv(INKPASS_HOST_BINARY, argv.data());
            _exit(91);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() {
        if (m_pid > 0 && !m_done) {
            kill();
        }
    }

    /// Waits for the program to end by itself (at most `limit`; then it is killed).
    Outcome finish(std::chrono::seconds limit = std::chrono::seconds(120)) {
        const auto until = Clock::now() + limit;
        int status = 0;
        while (waitpid(m_pid, &status, WNOHANG) == 0) {
            if (Clock::now() > until) {
                ::kill(m_pid, SIGKILL);
                waitpid(m_pid, &status, 0);
                m_done = true;
                return {-1, testsupport::readFile(m_output) + "\n(hung; killed)"};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        m_done = true;
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testsupport::readFile(m_output)};
    }
    /// SIGKILL now: no handler, no flush, no quit.
    Outcome kill() {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_done = true;
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testsupport::readFile(m_output)};
    }

private:
    pid_t m_pid = -1;
    bool m_done = false;
    fs::path m_output;
};

struct GameFaults : ::testing::Test {
    GameFaults() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    /// A short headless run on the data folder.
    [[nodiscard]] std::vector<std::string> runArgs(const std::string& more = "") const {
        std::vector<std::string> args{"--headless", "--fixed-dt", "0.0166667", "--data-dir",
                                      data.string()};
        std::string word;
        for (char c : more + " ") {
            if (c == ' ') {
                if (!word.empty()) {
                    args.push_back(word);
                }
                word.clear();
            } else {
                word += c;
            }
        }
        return args;
    }
    Outcome play(const std::string& more, const std::function<bool()>& inChild = {}) {
        Program program(runArgs(more), dir / "out.txt", inChild);
        return program.finish();
    }
    /// A store with a returning player's progress (written by the game's own store code).
    void storeWithProgress() const {
        platform::PlayerPrefs::open(data);
        platform::PlayerPrefs::setInt("currentlevel", 1);
        platform::PlayerPrefs::setInt("newplayer", 0);
        platform::PlayerPrefs::setString("leveljoin", "1|2");
        platform::PlayerPrefs::close();
        ASSERT_EQ(storeRows(store()).at("currentlevel"), "1");
    }
    [[nodiscard]] fs::path store() const { return data / "prefs.sqlite3"; }
    [[nodiscard]] std::vector<fs::path> movedAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(data)) {
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path dir = fs::path(INKPASS_TEST_TMP) /
                   ("game_faults_" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::path data = dir / "D";
};

int killRounds() {
    const char* text = std::getenv("INKPASS_GAME_KILL_ROUNDS");
    return text != nullptr ? std::max(1, std::atoi(text)) : 4;
}

} // namespace

TEST_F(GameFaults, KilledAtRandomMomentsOfPlayTheStoreStaysWholeAndProgressNeverGoesBack) {
    std::mt19937 random(20261224U);
    int level = 0; // the highest level the store has shown
    for (int round = 0; round < killRounds(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path trace = dir / ("trace" + std::to_string(round) + ".jsonl");
        Program program(runArgs("--autoplay 2 --trace " + trace.string()), dir / "out.txt");
        // Anywhere from the start (the store opening) to past the second pass.
        const int ms = std::uniform_int_distribution<int>(0, 4000)(random);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        program.kill();

        // What the run had committed before it died, by its own trace (flushed a line at a
        // time): the last level it set before its last commit.
        int committed = -1;
        int pending = -1;
        for (const auto& line : testsupport::readJsonLines(trace)) {
            if (line.value("kind", "") != "prefs") {
                continue;
            }
            if (line.value("op", "") == "set" && line.value("key", "") == "currentlevel") {
                pending = line.value("value", -1);
            } else if (line.value("op", "") == "commit" && pending >= 0) {
                committed = pending;
            }
        }
        if (!fs::exists(store())) {
            ASSERT_EQ(committed, -1) << "killed before the store existed, yet it committed";
            continue;
        }
        const auto rows = storeRows(store());
        ASSERT_EQ(rows.count("error"), 0U) << rows.at("error");
        ASSERT_TRUE(movedAside().empty()) << "a store was taken for corrupt";
        const int stored =
            rows.count("currentlevel") != 0U ? std::stoi(rows.at("currentlevel")) : 0;
        EXPECT_GE(stored, committed) << "a committed level was lost";
        EXPECT_GE(stored, level) << "progress went back";
        level = std::max(level, stored);
    }
    // And the game starts again on what is left, at the level it reached.
    const Outcome last = play("--frames 5");
    EXPECT_EQ(last.exitCode, 0) << last.output;
    EXPECT_EQ(last.output.find("moved it aside"), std::string::npos) << last.output;
    EXPECT_GE(std::stoi(storeRows(store()).at("currentlevel")), level);
}

TEST_F(GameFaults, AStoreLockedByAnotherProgramIsLeftAsItIsAndTheGameRuns) {
    storeWithProgress();
    const std::string before = testsupport::readFile(store());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "SELECT count(*) FROM prefs;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const Outcome locked = play("--frames 5");
    sqlite3_close(other);
    EXPECT_EQ(locked.exitCode, 0) << locked.output;
    EXPECT_NE(locked.output.find("database is locked"), std::string::npos) << locked.output;
    EXPECT_TRUE(testsupport::readFile(store()) == before) << "the store changed";
    EXPECT_TRUE(movedAside().empty());
    EXPECT_EQ(storeRows(store()).at("currentlevel"), "1");
}

TEST_F(GameFaults, ASecondRunOnTheSameDataFolderSaysSoAndChangesNothing) {
    storeWithProgress();
    const fs::path firstTrace = dir / "first.jsonl";
    Program first(runArgs("--frames 1000000 --trace " + firstTrace.string()), dir / "first.txt");
    // Its trace begins once its store is open.
    const auto until = Clock::now() + std::chrono::seconds(60);
    while (testsupport::readFile(firstTrace).find("\"kind\"") == std::string::npos &&
           Clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const auto rowsBefore = storeRows(store());
    const Outcome second = play("--autoplay 1");
    const auto rowsAfter = storeRows(store());
    first.kill();
    EXPECT_NE(second.output.find("another instance of the game is using"), std::string::npos)
        << second.output;
    EXPECT_EQ(rowsAfter, rowsBefore) << "the second run changed the store";
    EXPECT_TRUE(movedAside().empty());
    EXPECT_EQ(storeRows(store()).at("currentlevel"), "1");
}

namespace {

struct DiskFault {
    const char* name;
    std::function<bool(const fs::path& data)> setUp; // in the parent, before the run
    std::function<bool()> inChild;                   // in the child, before the program
};

class GameOnABadDisk : public GameFaults, public ::testing::WithParamInterface<DiskFault> {};

} // namespace

TEST_P(GameOnABadDisk, RunsAndLeavesTheStoreUntouched) {
    const DiskFault& fault = GetParam();
    storeWithProgress();
    ASSERT_TRUE(fault.setUp(data));
    const std::string before = testsupport::readFile(store());
    // Made beforehand, so that a run which gave up root may write it.
    const fs::path trace = dir / "trace.jsonl";
    testsupport::writeFile(trace, "");
    chmod(trace.c_str(), 0666);
    const Outcome run = play("--autoplay 1 --trace " + trace.string(), fault.inChild);
    EXPECT_NE(run.exitCode, 90) << "the fault could not be set up";
    int firstSet = -1;
    for (const auto& line : testsupport::readJsonLines(trace)) {
        if (line.value("kind", "") == "level") {
            firstSet = line.value("set", -1);
            break;
        }
    }
    EXPECT_EQ(firstSet, 2) << "the stored level (index 1) was not shown";
    EXPECT_NE(run.exitCode, -1) << "crashed or hung:\n" << run.output;
    EXPECT_NE(run.output.find("is left as it is"), std::string::npos) << run.output;
    EXPECT_TRUE(testsupport::readFile(store()) == before) << "the store changed";
    EXPECT_TRUE(movedAside().empty());
    chmod(data.c_str(), 0755);
    EXPECT_EQ(storeRows(store()).at("currentlevel"), "1");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, GameOnABadDisk,
    ::testing::Values(DiskFault{"full", [](const fs::path&) { return true; },
                                [] { return testsupport::fillDiskAt(16 * 1024); }},
                      DiskFault{"read_only_folder",
                                [](const fs::path& data) {
                                    bool ok = true;
                                    for (const auto& entry : fs::directory_iterator(data)) {
                                        ok = ok && chmod(entry.path().c_str(), 0444) == 0;
                                    }
                                    return ok && chmod(data.c_str(), 0555) == 0;
                                },
                                [] { return testsupport::dropRoot(); }}),
    [](const auto& each) { return std::string(each.param.name); });

namespace {

/// Address-space limits in MB (INKPASS_MEMORY_LIMITS, comma-separated; three by default).
std::vector<rlim_t> memoryLimits() {
    const char* text = std::getenv("INKPASS_MEMORY_LIMITS");
    std::vector<rlim_t> limits;
    std::string item;
    for (const char c : std::string(text != nullptr ? text : "150,175,200") + ",") {
        if (c != ',') {
            item += c;
        } else if (!item.empty()) {
            limits.push_back(std::strtoull(item.c_str(), nullptr, 10));
            item.clear();
        }
    }
    return limits;
}

} // namespace

TEST_F(GameFaults, UnderAMemoryLimitTheProgramEndsByItselfNeverBySignal) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit under an address-space limit; "
                    "make bench runs this on the release build";
#endif
    for (const rlim_t megabytes : memoryLimits()) {
        fs::remove_all(data);
        const Outcome run = play("--autoplay 2", [megabytes] {
            const rlimit limit{megabytes << 20, megabytes << 20};
            return setrlimit(RLIMIT_AS, &limit) == 0;
        });
        EXPECT_NE(run.exitCode, 90) << "the limit could not be set";
        const std::string tail =
            run.output.size() > 2000 ? run.output.substr(run.output.size() - 2000) : run.output;
        EXPECT_GE(run.exitCode, 0) << megabytes << " MB: ended by a signal or hung:\n" << tail;
        EXPECT_LT(run.exitCode, 128) << megabytes << " MB:\n" << tail;
    }
}

namespace {

// A 540x960 window: the centres of the HUD's brush button, then of the brush page's watch
// button, as their `ui` lines give them.
constexpr const char* kWatchABrushVideo =
    R"({"t": 1.0, "type": "down", "x": 89, "y": 706, "id": 0}
{"t": 1.05, "type": "up", "x": 89, "y": 706, "id": 0}
{"t": 1.6, "type": "down", "x": 270, "y": 705, "id": 0}
{"t": 1.65, "type": "up", "x": 270, "y": 705, "id": 0}
)";

/// Rewarded videos earn their reward after 1 s and then wait on their "Reward earned" screen
/// until the player closes them.
struct RewardFaults : GameFaults {
    RewardFaults() {
        nlohmann::json settings = nlohmann::json::parse(testsupport::readFile(
            fs::path(INKPASS_TEST_SOURCE_ASSETS) / "Datas/sdk_settings.json"));
        settings["localAdNetwork"]["autoClose"] = false;
        settings["localAdNetwork"]["rewardedVideoSeconds"] = 1;
        testsupport::writeFile(dir / "sdk.json", settings.dump());
    }
    /// A run of the brush video with `more` script lines after it.
    std::vector<std::string> videoRun(const std::string& more, int frames,
                                      const fs::path& trace) const {
        testsupport::writeFile(dir / "script.jsonl", std::string(kWatchABrushVideo) + more);
        return runArgs("--window 540x960 --frames " + std::to_string(frames) + " --sdk-settings " +
                       (dir / "sdk.json").string() + " --script " +
                       (dir / "script.jsonl").string() + " --trace " + trace.string() +
                       " --stats " + (dir / "stats.jsonl").string());
    }
    /// The brushes the store owns, by its own rows.
    [[nodiscard]] std::string ownedBrushes() const {
        const auto rows = storeRows(store());
        return rows.count("brushlist") != 0U ? rows.at("brushlist") : "";
    }
};

/// Frames a run has ended so far, by its stats file (a line a frame).
int framesDone(const fs::path& stats) {
    const std::string text = testsupport::readFile(stats);
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

/// The brush reward has been stored (the trace writes a line at a time).
bool rewardStored(const fs::path& trace) {
    return testsupport::readFile(trace).find(R"("key":"owedbrush","value":1)") != std::string::npos;
}

} // namespace

TEST_F(RewardFaults, KilledAnywhereBetweenAVideosRewardAndItsGrantTheBrushIsOwnedAfterARestart) {
    std::mt19937 random(20270102U);
    for (int round = 0; round < killRounds(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        fs::remove_all(data);
        const fs::path trace = dir / ("trace" + std::to_string(round) + ".jsonl");
        // Back closes the video at 4 s; the draw then runs about 4 s.
        Program program(videoRun(R"({"t": 4.0, "type": "key", "key": "Escape"})"
                                 "\n",
                                 100000, trace),
                        dir / "out.txt");
        const fs::path stats = dir / "stats.jsonl";
        const auto until = Clock::now() + std::chrono::seconds(90);
        while (!rewardStored(trace) && Clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(rewardStored(trace)) << "the reward never came:\n"
                                         << testsupport::readFile(trace);
        const int rewardedAt = framesDone(stats);
        // Any frame from the reward (on the video's last screen) to past the grant (~8 s).
        const int killAt = std::uniform_int_distribution<int>(rewardedAt, 500)(random);
        while (framesDone(stats) < killAt && Clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        program.kill();

        const Outcome restart = play("--frames 5");
        EXPECT_EQ(restart.exitCode, 0) << restart.output;
        const std::string owned = ownedBrushes();
        EXPECT_THAT(owned, ::testing::MatchesRegex("0\\|[1-8]"))
            << "killed at frame " << killAt << " (reward at " << rewardedAt << ")\n"
            << restart.output;
        EXPECT_EQ(storeRows(store()).at("owedbrush"), "0");
    }
}

TEST_F(RewardFaults, BackTwiceOnTheRewardScreenClosesTheVideoNotTheGameAndTheBrushIsWon) {
    const fs::path trace = dir / "trace.jsonl";
    Program program(videoRun(R"({"t": 4.0, "type": "key", "key": "Escape"}
{"t": 4.1, "type": "key", "key": "Escape"}
)",
                             600, trace),
                    dir / "out.txt");
    const Outcome run = program.finish();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("退出游戏！"), std::string::npos) << "the game quit under the ad";
    int lastFrame = -1;
    for (const auto& line : testsupport::readJsonLines(trace)) {
        lastFrame = std::max(lastFrame, line.value("f", -1));
    }
    EXPECT_GE(lastFrame, 590) << "the run ended early";
    EXPECT_THAT(ownedBrushes(), ::testing::MatchesRegex("0\\|[1-8]"));
}

TEST_F(RewardFaults, QuittingWithTheRewardEarnedAndTheVideoOpenKeepsTheBrush) {
    // Home twice quits the game while the video waits on its "Reward earned" screen.
    const Outcome quit = Program(videoRun(R"({"t": 3.5, "type": "key", "key": "Home"}
{"t": 3.6, "type": "key", "key": "Home"}
)",
                                          100000, dir / "trace.jsonl"),
                                 dir / "out.txt")
                             .finish();
    EXPECT_EQ(quit.exitCode, 0) << quit.output;
    EXPECT_EQ(storeRows(store()).at("owedbrush"), "1");
    const Outcome restart = play("--frames 5");
    EXPECT_NE(restart.output.find("draw owed from the last run"), std::string::npos)
        << restart.output;
    EXPECT_THAT(ownedBrushes(), ::testing::MatchesRegex("0\\|[1-8]"));
    EXPECT_EQ(storeRows(store()).at("owedbrush"), "0");
}

TEST_F(GameFaults, LevelsPlayedOnA256KBDataDiskAreAllKept) {
    testsupport::SmallDisk disk(data, 256 * 1024);
    if (!disk.ok()) {
        GTEST_SKIP() << "no small disk to play on (" << disk.why()
                     << "); it needs root with CAP_SYS_ADMIN";
    }
    // A few levels by default (the store's own SmallDisk test writes sixty levels' worth);
    // INKPASS_SMALL_DISK_LEVELS=60 plays the whole sixty, a few minutes under the sanitizers.
    const char* text = std::getenv("INKPASS_SMALL_DISK_LEVELS");
    const int levels = text != nullptr ? std::max(2, std::atoi(text)) : 8;
    Program program(runArgs("--autoplay " + std::to_string(levels)), dir / "out.txt");
    const Outcome run = program.finish(std::chrono::seconds(60 + 10 * levels));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("cannot commit"), std::string::npos) << run.output;
    // The next-level button stores each level played but the last (a pass may store it too).
    EXPECT_GE(std::stoi(storeRows(store()).at("currentlevel")), levels - 1);
}

namespace {

/// The answer areas' centres of the first `level` line of a trace (window pixels, top left).
std::vector<std::pair<double, double>> answerCentres(const fs::path& trace) {
    std::vector<std::pair<double, double>> centres;
    for (const auto& line : testsupport::readJsonLines(trace)) {
        if (line.value("kind", "") == "level") {
            for (const auto& box : line["answers"]) {
                centres.emplace_back(box.value("x", 0.0) + box.value("w", 0.0) / 2,
                                     box.value("y", 0.0) + box.value("h", 0.0) / 2);
            }
            break;
        }
    }
    return centres;
}

/// The set of the first `level` line of a trace, 0 when there is none.
int firstLevelSet(const fs::path& trace) {
    for (const auto& line : testsupport::readJsonLines(trace)) {
        if (line.value("kind", "") == "level") {
            return line.value("set", 0);
        }
    }
    return 0;
}

/// A script that draws one stroke through `centres` from 1 s on; then, when `quit`, Escape
/// twice. Never the next-level button.
std::string passScript(const std::vector<std::pair<double, double>>& centres, bool quit) {
    std::string out;
    double t = 1.0;
    auto touch = [&](const char* type, double x, double y) {
        out +=
            nlohmann::json{{"t", t}, {"type", type}, {"x", x}, {"y", y}, {"id", 0}}.dump() + "\n";
    };
    touch("down", centres.front().first - 60, centres.front().second);
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const auto [fromX, fromY] =
            i == 0 ? std::pair{centres[0].first - 60, centres[0].second} : centres[i - 1];
        for (int k = 1; k <= 10; ++k) {
            t += 1 / 60.0;
            touch("move", fromX + (centres[i].first - fromX) * k / 10,
                  fromY + (centres[i].second - fromY) * k / 10);
        }
    }
    t += 1 / 60.0;
    touch("up", centres.back().first, centres.back().second);
    if (quit) {
        out += nlohmann::json{{"t", t + 1.0}, {"type", "key"}, {"key", "Escape"}}.dump() + "\n";
        out += nlohmann::json{{"t", t + 1.1}, {"type", "key"}, {"key", "Escape"}}.dump() + "\n";
    }
    return out;
}

} // namespace

class PassKept : public GameFaults, public ::testing::WithParamInterface<bool> {};

TEST_P(PassKept, APassLeftBeforeTheNextLevelButtonOpensTheNextLevelAtTheNextStart) {
    const bool killed = GetParam();
    const fs::path probe = dir / "probe.jsonl";
    ASSERT_EQ(play("--frames 3 --trace " + probe.string()).exitCode, 0);
    ASSERT_EQ(firstLevelSet(probe), 1);
    const auto centres = answerCentres(probe);
    ASSERT_EQ(centres.size(), 3U);
    testsupport::writeFile(dir / "script.jsonl", passScript(centres, !killed));
    const fs::path trace = dir / "pass.jsonl";
    const std::string passing =
        "--script " + (dir / "script.jsonl").string() + " --trace " + trace.string();

    if (killed) {
        Program program(runArgs("--frames 1000000 " + passing), dir / "out.txt");
        // Killed as soon as the frame of the pass has been committed.
        const auto until = Clock::now() + std::chrono::seconds(60);
        bool committed = false;
        while (!committed && Clock::now() < until) {
            bool passed = false;
            for (const auto& line : testsupport::readJsonLines(trace)) {
                passed =
                    passed || (line.value("kind", "") == "msg" && line.value("id", 0) == 60003);
                committed =
                    passed && line.value("kind", "") == "prefs" && line.value("op", "") == "commit";
                if (committed) {
                    break;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        program.kill();
        ASSERT_TRUE(committed) << testsupport::readFile(dir / "out.txt");
    } else {
        const Outcome quit = play("--frames 600 " + passing);
        ASSERT_EQ(quit.exitCode, 0) << quit.output;
    }
    bool passed = false;
    for (const auto& line : testsupport::readJsonLines(trace)) {
        passed = passed || (line.value("kind", "") == "msg" && line.value("id", 0) == 60003);
        EXPECT_NE(line.value("id", 0), 50002) << "the next-level button was never tapped";
    }
    ASSERT_TRUE(passed) << "the script passes level 1";
    EXPECT_EQ(storeRows(store()).at("currentlevel"), "1");

    const fs::path again = dir / "again.jsonl";
    ASSERT_EQ(play("--frames 3 --trace " + again.string()).exitCode, 0);
    EXPECT_EQ(firstLevelSet(again), 2) << "the next start opens level 2, unpassed";
}

INSTANTIATE_TEST_SUITE_P(Faults, PassKept, ::testing::Values(false, true), [](const auto& each) {
    return std::string(each.param ? "killed" : "quit");
});
