// Buying the removal of ads in the inkpass program, as a player would: a tap on the remove-ads
// button, a tap on the local store's Buy, then a restart on the same data folder played by the
// bot. Positions come from the trace's `ui` lines of an earlier run, never from the layout.
#include "platform/prefs/player_prefs.h"
#include "support/run_inkpass.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Lines = std::vector<Json>;

// Trace paths of the three controls the tests follow. They are compared as whole strings, so
// renaming any object along a path makes centreOf find nothing and countOf return 0.
constexpr const char* kBuyButton = "UIGameMain/BtnBuy";
constexpr const char* kSheetBuy = "LocalStoreOverlay/StoreSheet/StorePanel/StoreBuy";
constexpr const char* kBanner = "LocalAdOverlay/AdBanner";

struct Point {
    double x;
    double y;
};

/// The centre of the box the last `shown` or `moved` line gave `path`.
std::optional<Point> centreOf(const Lines& trace, const std::string& path) {
    // A later line overwrites an earlier one, so a control that moves while the game runs is
    // tapped where it came to rest. Hidden lines are skipped rather than clearing the result. A
    // path that was never shown leaves it empty, which is why callers assert has_value() before
    // dereferencing.
    std::optional<Point> at;
    for (const Json& l : trace) {
        // The kind is tested first because other kinds of line need not have a path or an op, and
        // reading an absent key of a const Json is not allowed.
        if (l["kind"] == "ui" && l["path"] == path && l["op"] != "hidden") {
            at = Point{l["x"].get<double>() + l["w"].get<double>() / 2,
                       l["y"].get<double>() + l["h"].get<double>() / 2};
        }
    }
    return at;
}

// Gives two script lines, press and release at the same point 0.1 s apart, which is two frames at
// the 0.05 s step of run(). For t = 1.0 the press is at 1.000000 and the release at 1.100000. Both
// lines end in a newline, so several taps can be joined with + in time order.
std::string tapAt(double t, Point p) {
    const std::string at = R"("x":)" + std::to_string(p.x) + R"(,"y":)" + std::to_string(p.y);
    return R"({"t":)" + std::to_string(t) + R"(,"type":"down",)" + at + "}\n" + R"({"t":)" +
           std::to_string(t + 0.1) + R"(,"type":"up",)" + at + "}\n";
}

struct RemoveAds : ::testing::Test {
    RemoveAds() {
        // Leftovers of an earlier test, above all an account file that already owns the product,
        // would change what the store does, so the folder starts empty.
        fs::remove_all(dir);
        fs::create_directories(dir);
        Json all = Json::parse(
            testsupport::readFile(fs::path(INKPASS_TEST_ASSETS) / "Datas/sdk_settings.json"));
        // The account file lies beside the data folders, not in one, so all runs of a test share
        // it whatever `data` they are given.
        all["localStore"]["accountFile"] = (dir / "account.json").string();
        testsupport::writeFile(settings, all.dump(1));
    }
    /// A headless run on `data` with `script` (if any) and the test's settings.
    Lines run(const std::string& name, const std::string& data, const std::string& extra,
              const std::string& script = {}) {
        // With a fixed step of 0.05 s the frame count sets the length of a run: 60 frames are 3 s
        // and 100 frames are 5 s. Script times must fall inside that.
        std::string args = "--headless --fixed-dt 0.05 --sdk-settings " + settings.string() +
                           " --trace " + (dir / (name + ".jsonl")).string() + " --data-dir " +
                           (dir / data).string() + " " + extra;
        if (!script.empty()) {
            const fs::path file = dir / (name + ".script.jsonl");
            testsupport::writeFile(file, script);
            args += " --script " + file.string();
        }
        const auto result = testsupport::runInkpass(args);
        // A bad exit is only an EXPECT, so the trace is still read and the caller's own checks add
        // to the report.
        EXPECT_EQ(result.exitCode, 0) << result.output;
        output = result.output;
        return testsupport::readJsonLines(dir / (name + ".jsonl"));
    }

    // Declared before `settings`, whose initialiser uses it. Both are set before the constructor's
    // body writes to them.
    fs::path dir = fs::path(INKPASS_TEST_TMP) / "remove_ads";
    fs::path settings = dir / "sdk_settings.json";
    // What the latest run printed. The next run() replaces it, so check it before starting
    // another.
    std::string output;
};

int countOf(const Lines& trace, const std::function<bool(const Json&)>& match) {
    return static_cast<int>(std::count_if(trace.begin(), trace.end(), match));
}

} // namespace

TEST_F(RemoveAds, ABuyRemovesTheBannerAtOnceAndARestartShowsNoAdButTheVideos) {
    // Where the button and the sheet's Buy stand, from runs of their own.
    const auto first = run("layout", "D_layout", "--frames 60");
    const auto button = centreOf(first, kBuyButton);
    ASSERT_TRUE(button.has_value());
    // The sheet's Buy has no position until the sheet opens, so a second run taps the button first
    // and its trace is searched for Buy.
    const auto opened = run("sheet", "D_sheet", "--frames 60", tapAt(1.0, *button));
    const auto buy = centreOf(opened, kSheetBuy);
    ASSERT_TRUE(buy.has_value()) << "a tap on the remove-ads button shows the sheet";
    // The probing runs used the same account file. Removing it lets the purchase below start from
    // an account that owns nothing; a file that does not exist is no error here.
    fs::remove(dir / "account.json");

    // Opens the sheet, buys, then taps the button again at 3.5 s, when the product is owned. Only
    // the first tap may log a request, hence the count of 1 below.
    const auto bought = run("buy", "D", "--frames 100",
                            tapAt(1.0, *button) + tapAt(2.0, *buy) + tapAt(3.5, *button));
    EXPECT_EQ(countOf(bought,
                      [](const Json& l) {
                          return l["kind"] == "purchase" && l["op"] == "purchased" &&
                                 l["product"] == "remove_ads";
                      }),
              1);
    EXPECT_EQ(
        countOf(bought,
                [](const Json& l) { return l["kind"] == "purchase" && l["op"] == "request"; }),
        1)
        << "the owned button opens nothing";
    EXPECT_EQ(countOf(bought,
                      [](const Json& l) {
                          return l["kind"] == "ui" && l["op"] == "hidden" && l["path"] == kBanner;
                      }),
              1);
    // Read after the program has exited, and closed before the next run uses the same folder.
    ASSERT_TRUE(platform::PlayerPrefs::open(dir / "D"));
    EXPECT_EQ(platform::PlayerPrefs::getInt("removeads", 0), 1);
    platform::PlayerPrefs::close();

    const auto later = run("restart", "D", "--autoplay 4");
    EXPECT_NE(output.find("autoplay: passed level 4"), std::string::npos) << output;
    for (const Json& l : later) {
        // value() supplies an empty format for ad lines that have none, so these count as neither
        // banner nor interstitial.
        const bool placement = l["kind"] == "ad" && (l.value("format", "") == "banner" ||
                                                     l.value("format", "") == "interstitial");
        EXPECT_FALSE(placement && (l["op"] == "load" || l["op"] == "show")) << l.dump();
        EXPECT_FALSE(l["kind"] == "msg" && l["name"] == "GamePassLevelSetCount") << l.dump();
        EXPECT_FALSE(l["kind"] == "ui" && l["path"] == kBanner) << l.dump();
    }
    // Exactly one load shows that the purchase leaves rewarded videos available while the loop
    // above rules out the other two formats.
    EXPECT_EQ(countOf(later,
                      [](const Json& l) {
                          return l["kind"] == "ad" && l["op"] == "load" &&
                                 l.value("format", "") == "rewarded_video";
                      }),
              1)
        << "the videos stay";
}

TEST_F(RemoveAds, ACancelledOrFailedPurchaseChangesNothingAndTheGameGoesOn) {
    const auto first = run("layout", "D_layout", "--frames 60");
    const auto button = centreOf(first, kBuyButton);
    ASSERT_TRUE(button.has_value());
    const auto opened = run("sheet", "D_sheet", "--frames 60", tapAt(1.0, *button));
    const auto buy = centreOf(opened, kSheetBuy);
    ASSERT_TRUE(buy.has_value());
    // The outcome serves three times: as the store's setting, as the op expected in the trace, and
    // as the word expected in the log. Each gets a data folder of its own, such as D_cancelled.
    for (const char* outcome : {"cancelled", "failed"}) {
        Json all = Json::parse(testsupport::readFile(settings));
        all["localStore"]["outcome"] = outcome;
        testsupport::writeFile(settings, all.dump(1));
        const auto trace = run(outcome, std::string("D_") + outcome, "--frames 100",
                               tapAt(1.0, *button) + tapAt(2.0, *buy));
        EXPECT_EQ(
            countOf(trace,
                    [&](const Json& l) { return l["kind"] == "purchase" && l["op"] == outcome; }),
            1)
            << outcome;
        // The banner's hiding is the visible sign of a completed purchase, so here it must not
        // occur once in the 5 s run.
        EXPECT_EQ(countOf(trace,
                          [](const Json& l) {
                              return l["kind"] == "ui" && l["path"] == kBanner &&
                                     l["op"] == "hidden";
                          }),
                  0)
            << outcome;
        EXPECT_NE(output.find(std::string("Shop: Purchase ") + outcome), std::string::npos)
            << output;
    }
}
