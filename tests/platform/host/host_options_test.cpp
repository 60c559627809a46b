/*
 * Tests how the host turns command-line arguments into a HostOptions value, and how it describes
 * those options in its usage text. Parsing returns an optional error: none when the arguments were
 * accepted, otherwise a message to show. A game can pass options of its own with handlers, and the
 * same list feeds the usage text. The usage tests compare the positions of text fragments, so they
 * fix the order of the entries but not the full wording.
 */
#include "platform/host/host_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

TEST(HostOptions, EveryOptionReadsIntoItsField) {
    HostOptions o;
    // Mixes the two spellings of a value, a separate argument and the form with an equals sign.
    // The flag --headless takes no value, so the --frames after it must still be read as an
    // option.
    const auto error = parseHostOptions(
        {"--data-dir",  "/d",           "--assets=/a", "--window",   "720x1280",
         "--headless",  "--frames",     "12",          "--fixed-dt", "0.02",
         "--script",    "s.jsonl",      "--trace",     "t.jsonl",    "--stats",
         "st.jsonl",    "--screenshot", "shot.png",    "--scene",    "Scenes/Sample",
         "--safe-area", "80,4,40,2"},
        o, {});
    // Stops here on failure, because the fields below mean nothing after an error. The message is
    // dereferenced only when there is one.
    ASSERT_FALSE(error) << *error;
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.assets, "/a");
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 12);
    EXPECT_FLOAT_EQ(o.fixedDt, 0.02F);
    EXPECT_EQ(o.script, "s.jsonl");
    EXPECT_EQ(o.trace, "t.jsonl");
    EXPECT_EQ(o.stats, "st.jsonl");
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_EQ(o.scene, "Scenes/Sample");
    EXPECT_EQ(o.safeAreaInsets, (ScreenInsets{80, 4, 40, 2}));
}

TEST(HostOptions, BadArgumentsGiveOneClearLine) {
    // Each expected text is only a fragment of the error. Sizes fail in two ways: 0x960 and a
    // number too long to hold count as malformed, while 319x960 is well formed but one pixel under
    // the minimum, so its message names the limit.
    const struct {
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {{"--autoplay", "3"}, "unknown option \"--autoplay\""},
        {{"-x"}, "unknown option \"-x\""},
        {{"--window", "540"}, "--window wants WIDTHxHEIGHT"},
        {{"--window", "0x960"}, "--window wants WIDTHxHEIGHT"},
        {{"--window", "540x960px"}, "--window wants WIDTHxHEIGHT"},
        {{"--window", "16384x16384"}, "--window is at most 4096x4096 pixels"},
        {{"--window", "319x960"}, "--window is at least 320x320 pixels (got \"319x960\")"},
        {{"--window", "1280x200"}, "--window is at least 320x320 pixels"},
        {{"--window", "540x99999999999999999999"}, "--window wants WIDTHxHEIGHT"},
        {{"--frames", "three"}, "--frames wants a whole number"},
        {{"--frames", "0"}, "--frames wants a whole number"},
        {{"--fixed-dt", "-1"}, "--fixed-dt wants seconds"},
        {{"--fixed-dt", "nan"}, "--fixed-dt wants seconds"},
        {{"--trace"}, "--trace needs a value"},
        {{"--scene="}, "--scene needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--safe-area", "80"}, "--safe-area wants four pixel counts"},
        {{"--safe-area", "80,0,0,0,0"}, "--safe-area wants four pixel counts"},
        {{"--safe-area", "80,-1,0,0"}, "--safe-area wants four pixel counts"},
        {{"--safe-area", "80,,0,0"}, "--safe-area wants four pixel counts"},
    };
    for (const auto& c : cases) {
        // A fresh object for each case, so nothing read by one case reaches the next. No extra
        // options are passed either, which is why --autoplay is unknown here.
        HostOptions o;
        const auto error = parseHostOptions(c.args, o, {});
        ASSERT_TRUE(error) << c.args.front();
        EXPECT_NE(error->find(c.expected), std::string::npos) << *error;
    }
}

TEST(HostOptions, TheGameAddsOptionsOfItsOwn) {
    int autoplay = 0;
    bool verbose = false;
    // The handlers capture the two locals by reference, so those must outlive this list. A handler
    // reports a bad value through the string it returns, and for 0 that string comes back as the
    // parse error.
    const std::vector<HostOption> extra = {
        {"--autoplay", "N", "pass N levels",
         [&autoplay](const std::string& value) -> std::string {
             autoplay = std::stoi(value);
             return autoplay > 0 ? "" : "--autoplay wants N >= 1";
         }},
        {"--verbose", "", "more lines", [&verbose](const std::string&) -> std::string {
             verbose = true;
             return "";
         }}};
    HostOptions o;
    EXPECT_FALSE(parseHostOptions({"--autoplay", "5", "--verbose", "--headless"}, o, extra));
    EXPECT_EQ(autoplay, 5);
    EXPECT_TRUE(verbose);
    EXPECT_TRUE(o.headless);
    // value_or keeps an unexpected success from dereferencing an optional that holds nothing.
    EXPECT_EQ(parseHostOptions({"--autoplay", "0"}, o, extra).value_or(""),
              "--autoplay wants N >= 1");
    const std::string usage = hostUsage(extra);
    EXPECT_NE(usage.find("--autoplay N"), std::string::npos);
    EXPECT_NE(usage.find("--screenshot FILE"), std::string::npos);
}

TEST(HostOptions, UsageListsTheGroupsInOrderWithHelpLastThenTheKeysAndTheDataFolder) {
    // --bot is listed first but belongs to the later group, so the checks below can tell grouping
    // from plain list order. The handlers stay unset because nothing is parsed here.
    const std::vector<HostOption> extra = {
        {"--bot", "N", "a bot", {}, OptionGroup::Runs},
        {"--settings", "FILE", "settings", {}, OptionGroup::Playing},
    };
    const std::string usage =
        hostUsage(extra, {"/srv/data/inkpass/", {{"F12", "log panel"}, {"Escape", "quit"}}});
    // Returns the first position of the text. A missing text gives npos, the largest value, which
    // would pass as the right side of a less-than check, so the search itself has to report the
    // miss.
    const auto at = [&usage](const std::string& text) {
        const auto found = usage.find(text);
        EXPECT_NE(found, std::string::npos) << text << " in\n" << usage;
        return found;
    };
    // Playing, then runs without a player, then what a run writes; the game's options at the
    // end of their own group; --help after every option.
    EXPECT_LT(at("Playing:"), at("  --window WxH"));
    // The two leading spaces tie the match to an option's own row, not to a mention of it
    // elsewhere.
    EXPECT_LT(at("  --assets DIR"), at("  --settings FILE"));
    EXPECT_LT(at("  --settings FILE"), at("Runs without a player:"));
    EXPECT_LT(at("  --script FILE"), at("  --bot N"));
    EXPECT_LT(at("  --bot N"), at("What a run writes:"));
    EXPECT_LT(at("  --screenshot FILE"), at("  --help"));
    // The row starts two spaces before the name, so equality means that no earlier text mentions
    // --help.
    EXPECT_EQ(usage.find("--help"), at("  --help") + 2) << "listed once";
    EXPECT_LT(at("  --help"), at("  F12"));
    EXPECT_LT(at("  F12"), at("  Escape"));
    EXPECT_NE(usage.find("Data folder (--data-dir's default): /srv/data/inkpass/"),
              std::string::npos);
    EXPECT_NE(usage.find("The window is resizable"), std::string::npos);
}
