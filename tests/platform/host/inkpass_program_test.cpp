/*
 * Runs the inkpass program as a separate process and judges it from outside, by its exit code, its
 * output and the files it leaves behind. Most runs start from the fixture's base arguments and add
 * the options under test, and pointer input comes from a script file of timed JSON lines.
 * Screenshots are judged by counting pixels near a colour inside a rectangle, so small differences
 * in smoothing do not matter. Stats files are read line by line: one record about the start, then
 * one for each frame.
 */
#include "platform/audio/sound_output.h"
#include "platform/render/texture.h"

#include "support/run_inkpass.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

using Result = testsupport::ProgramResult;
using testsupport::runInkpass;

struct InkpassProgram : ::testing::Test {
    // The folder is emptied first, so a file left by an earlier run cannot satisfy a check. dir is
    // declared further down, but members are initialised before this body runs.
    InkpassProgram() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    /// The headless sample run every case starts from.
    std::string base() const {
        return "--headless --assets " + std::string(INKPASS_TEST_SOURCE_ASSETS) + " --data-dir " +
               (dir / "data").string() + " --scene Scenes/Sample";
    }
    // One folder a test: ctest runs them in parallel.
    fs::path dir =
        fs::path(INKPASS_TEST_TMP) /
        (std::string("inkpass-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// The rectangle includes x0 and y0 but not x1 and y1, and must lie inside the picture. Red, green
// and blue must each be within the tolerance; alpha is ignored.
int countNear(const platform::Texture2D& picture, int x0, int y0, int x1, int y1,
              platform::Color32 colour, int tolerance) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const platform::Color32 p = picture.getPixel(x, y);
            if (std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
                std::abs(p.b - colour.b) <= tolerance) {
                ++n;
            }
        }
    }
    return n;
}

} // namespace

TEST_F(InkpassProgram, HeadlessSampleRunWritesTheLastFrameWithItsText) {
    const fs::path shot = dir / "out.png";
    const Result run =
        runInkpass(base() + " --frames 3 --window 540x960 --screenshot " + shot.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("error"), std::string::npos) << run.output;
    const auto picture = platform::Texture2D::loadPng(shot.string());
    // A picture that failed to load must end the test here, since everything below dereferences
    // it.
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 540);
    EXPECT_EQ(picture->height(), 960);
    // The title's dark ink in the top band (rows count from the bottom), none in the margin.
    const platform::Color32 ink{41, 36, 51, 255};
    // The band is 420 by 140, or 58,800 pixels, so 800 dark ones ask for a little over one
    // percent: enough to prove text without fixing its exact shapes.
    EXPECT_GT(countNear(*picture, 60, 760, 480, 900, ink, 40), 800);
    EXPECT_EQ(countNear(*picture, 0, 400, 60, 560, ink, 40), 0);
    // White label text on the orange button.
    EXPECT_GT(countNear(*picture, 150, 120, 390, 180, {255, 255, 255, 255}, 30), 100);
}

TEST_F(InkpassProgram, AScriptedPressTintsTheButtonAndStatsAndTraceAreWritten) {
    // Script positions count y from the top and picture rows from the bottom. At a height of 960
    // the press at y 810 is row 150, inside the rows 120 to 180 examined below.
    const fs::path script = dir / "press.jsonl";
    std::ofstream(script) << R"({"t": 0.0, "type": "down", "x": 150, "y": 810, "id": 0})"
                          << "\n";
    const fs::path shot = dir / "pressed.png";
    const fs::path stats = dir / "stats.jsonl";
    const fs::path trace = dir / "trace.jsonl";
    // The script has no release, so the button is still held in the last frame, which is the one
    // the screenshot shows. The fixed step makes the four frames cover the same game time on any
    // machine.
    const Result run = runInkpass(base() + " --frames 4 --fixed-dt 0.02 --script " +
                                  script.string() + " --stats " + stats.string() + " --trace " +
                                  trace.string() + " --screenshot " + shot.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The tint gives 237 x 0.78 = 185, 115 x 0.78 = 90 and 51 x 0.78 = 40, the colour looked for
    // below. The strip is 15 by 60, so more than 500 of its 900 pixels must match.
    const auto picture = platform::Texture2D::loadPng(shot.string());
    ASSERT_NE(picture, nullptr);
    // Orange (237, 115, 51) times the pressed tint 0.78.
    EXPECT_GT(countNear(*picture, 145, 120, 160, 180, {185, 90, 40, 255}, 6), 500);

    std::ifstream in(stats);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    // The start: from the process's start (as the OS keeps it) and from main to the first
    // presented frame.
    const auto start = nlohmann::json::parse(line);
    EXPECT_GT(start.at("start").get<double>(), 0.0);
    // The process starts before main, so its time should be the longer one. The OS keeps it only
    // to a tick, so one tick is allowed: a start of 0.19 with a tick of 0.01 still passes against
    // a main of 0.195.
    EXPECT_GE(start.at("start").get<double>() + start.at("tick").get<double>(),
              start.at("main").get<double>());
    EXPECT_GT(start.at("main").get<double>(), 0.0);
    int lines = 0;
    while (std::getline(in, line)) {
        const auto json = nlohmann::json::parse(line);
        // Frames are numbered from 1 while lines counts from 0.
        EXPECT_EQ(json.at("f").get<int>(), lines + 1);
        for (const char* key : {"update", "events", "render", "total"}) {
            EXPECT_GE(json.at(key).get<double>(), 0.0) << key;
        }
        // The first frame and the last (which the screenshot reads) are always drawn.
        if (lines == 0 || lines == 3) {
            EXPECT_TRUE(json.at("drawn").get<bool>()) << line;
        }
        ++lines;
    }
    // Also catches a file with no frame records, for which the loop would have checked nothing.
    EXPECT_EQ(lines, 4);
    EXPECT_TRUE(fs::exists(trace));
}

TEST_F(InkpassProgram, AStillScreenIsDrawnOnceAndRealTimeFramesArePacedLikeADisplay) {
    // Without --fixed-dt: frames in real time, which no display paces when headless. A press
    // at 0.1 s tints the button (drawn), its release untints it (drawn); nothing else moves.
    const fs::path script = dir / "press.jsonl";
    std::ofstream(script) << R"({"t": 0.1, "type": "down", "x": 150, "y": 810, "id": 0})"
                          << "\n"
                          << R"({"t": 0.2, "type": "up", "x": 150, "y": 810, "id": 0})"
                          << "\n";
    const fs::path stats = dir / "stats.jsonl";
    const auto began = std::chrono::steady_clock::now();
    // At 60 Hz, 24 frames last about 0.4 s, enough for both script events. No screenshot is
    // requested, because reading the last frame would force it to be drawn and add a fourth entry.
    const Result run = runInkpass(base() + " --frames 24 --script " + script.string() +
                                  " --stats " + stats.string());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // 24 frames have 23 gaps: 23 / 60 is 0.383 s, and the factor 0.9 lowers the limit to 0.345 s.
    // There is no upper limit, since starting up and a busy machine only add time.
    EXPECT_GE(seconds, 23.0 / 60.0 * 0.9) << "24 frames paced at 60 Hz";

    std::ifstream in(stats);
    std::string line;
    std::getline(in, line); // the start
    std::vector<long long> drawn;
    while (std::getline(in, line)) {
        const auto json = nlohmann::json::parse(line);
        if (json.at("drawn").get<bool>()) {
            drawn.push_back(json.at("f").get<long long>());
        }
    }
    // The first frame, the press, the release; no others (the pixels did not change).
    ASSERT_EQ(drawn.size(), 3U) << ::testing::PrintToString(drawn);
    // Which frames show the press and the release depends on real time, so only the first number
    // is fixed.
    EXPECT_EQ(drawn.front(), 1);
}

TEST_F(InkpassProgram, ExitCodesTellBadOptionsFromAMissingScene) {
    // Code 2 stands for arguments that cannot be used, including an unreadable script, and 1 for a
    // good command line with no scene to run. The Scenes/Nowhere case names a scene twice, as
    // base() already has one, and relies on the later one winning.
    const struct {
        std::string args;
        int exitCode;
        const char* says;
    } cases[] = {
        {base() + " --frames 1 --no-such-option", 2, "unknown option \"--no-such-option\""},
        {base() + " --frames 1 --window big", 2, "--window wants"},
        {base() + " --frames 1 --script " + (dir / "none.jsonl").string(), 2,
         "--script: cannot read"},
        {base() + " --frames 1 --scene Scenes/Nowhere", 1, "no scene to run"},
        {base() + " --help", 0, "--fixed-dt S"},
    };
    for (const auto& c : cases) {
        const Result run = runInkpass(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
    }
}

TEST_F(InkpassProgram, WithoutTheGameSceneItSaysSoAndRunsTheSample) {
    // An asset folder that has the sample scene and its font, but no Scenes/Game.
    const fs::path assets = dir / "assets";
    const fs::path source = INKPASS_TEST_SOURCE_ASSETS;
    fs::create_directories(assets / "Scenes");
    fs::copy(source / "Scenes" / "Sample.scene.json", assets / "Scenes" / "Sample.scene.json");
    fs::copy(source / "Fonts", assets / "Fonts", fs::copy_options::recursive);
    // base() cannot be used here: it names a scene, and the fallback is reached only when the
    // program looks for its default one.
    const Result run = runInkpass("--headless --frames 2 --assets " + assets.string() +
                                  " --data-dir " + (dir / "data").string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("host: no Scenes/Game.scene.json under " + assets.string() +
                              "; running Scenes/Sample instead"),
              std::string::npos)
        << run.output;
}

namespace {

/// Sets an environment variable for the programs this test starts, and puts it back after.
class ScopedEnv {
public:
    // A null value removes the variable for the scope. Only the name's pointer is kept, so the
    // name must outlive this object, as a literal does.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string because the pointer from getenv may stop being valid once the
            // variable is changed.
            m_old = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }
    // A copy would restore the variable a second time, possibly after someone else had set it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    // Holds nothing if the variable did not exist, so that the destructor removes it again instead
    // of leaving it set.
    std::optional<std::string> m_old;
};

} // namespace

TEST_F(InkpassProgram, HelpNamesTheKeysAndTheDataFolderItResolvesTo) {
    // A final slash on the XDG folder must not be doubled in the result. A null entry leaves
    // XDG_DATA_HOME unset, which moves the folder under HOME.
    const struct {
        const char* xdg;
        const char* home;
        std::string folder;
    } cases[] = {
        {"/srv/xdg", "/home/p", "/srv/xdg/inkpass/inkpass/"},
        {"/srv/xdg/", "/home/p", "/srv/xdg/inkpass/inkpass/"},
        {"", "/home/p", "/home/p/.local/share/inkpass/inkpass/"},
        {nullptr, "/home/p", "/home/p/.local/share/inkpass/inkpass/"},
    };
    for (const auto& c : cases) {
        // Both guards live for one pass of the loop, so each case starts from the original
        // environment, even when an ASSERT leaves the test early.
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        const ScopedEnv home("HOME", c.home);
        const Result run = runInkpass("--help");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("Data folder (--data-dir's default): " + c.folder),
                  std::string::npos)
            << run.output;
        EXPECT_FALSE(fs::exists(c.folder)) << "--help makes no folder";
        for (const char* key : {"Escape", "Home", "F12", "Back"}) {
            EXPECT_NE(run.output.find(key), std::string::npos) << key << "\n" << run.output;
        }
        // Every option, then --help, then the keys.
        const auto help = run.output.find("  --help");
        ASSERT_NE(help, std::string::npos);
        for (const char* option : {"--window", "--data-dir", "--sdk-settings", "--headless",
                                   "--script", "--autoplay", "--trace", "--screenshot"}) {
            const auto at = run.output.find(std::string("  ") + option);
            EXPECT_NE(at, std::string::npos) << option;
            EXPECT_LT(at, help) << option << " after --help";
        }
        // A missing F12 would give npos and pass this check; the key loop above has already ruled
        // that out.
        EXPECT_LT(help, run.output.find("F12"));
    }
}

TEST_F(InkpassProgram, WithoutASoundCardItSaysSoInOneLineAndALSAStaysQuiet) {
    const ScopedEnv driver("SDL_AUDIODRIVER", nullptr); // SDL's own choice, as a player's run
    if (platform::soundOutputPresent()) {
        GTEST_SKIP() << "this machine has a sound card or server";
    }
    // Written out in full because base() would add --headless, which this run leaves out.
    const Result run = runInkpass("--frames 3 --window 540x960 --assets " +
                                  std::string(INKPASS_TEST_SOURCE_ASSETS) + " --data-dir " +
                                  (dir / "data").string() + " --scene Scenes/Sample");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("ALSA"), std::string::npos) << run.output;
    const std::string line = "audio: no sound card or sound server; playing without sound";
    const auto at = run.output.find(line);
    ASSERT_NE(at, std::string::npos) << run.output;
    // Starts searching after the expected line, so any further mention of audio fails the test.
    EXPECT_EQ(run.output.find("audio", at + line.size()), std::string::npos)
        << "one line about sound:\n"
        << run.output;
}
