/*
 * Checks how the SDK settings are read from JSON: from a path with load, from text with parse, and
 * as the process-wide current settings that useFile and resetCurrent change. Most tests write a
 * small JSON file into a fresh folder, start a LogCapture, load the file, then compare both the
 * resulting fields and the logged lines. A table of faulty files drives one parameterized test,
 * which expects no settings and a single error. The current settings, the application data path
 * and the quiet flag of Debug outlive a test, so tests that change them put them back before they
 * end.
 */
#include "platform/core/application.h"
#include "platform/core/debug_log.h"
#include "platform/sdk/sdk_settings.h"

#include "sdk_test_support.h"

#include <gtest/gtest.h>

#include <regex>

using namespace platform;
using namespace sdktest;

namespace {

const std::string kShipped = std::string(INKPASS_TEST_SOURCE_ASSETS) + "/Datas/sdk_settings.json";

// regex_match needs the whole text to fit, so the patterns carry no anchors: a 15-digit id fails
// "[0-9a-f]{14}" even though 14 of its digits would fit.
bool matches(const std::string& text, const char* pattern) {
    return std::regex_match(text, std::regex(pattern));
}

} // namespace

TEST(SdkSettings, ShippedFileLoadsWithIdsOfTheRightForm) {
    // The capture has to exist before load runs, or a line logged while loading would be missed
    // and the emptiness check would prove nothing.
    LogCapture log;
    const auto settings = SdkSettings::load(kShipped);
    ASSERT_TRUE(settings.has_value());
    EXPECT_TRUE(log.lines().empty()) << "no unknown keys, no errors";
    const auto& ads = settings->ads;
    EXPECT_TRUE(matches(ads.appId, "[0-9a-f]{14}"));
    EXPECT_TRUE(matches(ads.appKey, "[0-9a-f]{32}"));
    // Going through pointers checks the five ids with one pattern, and the failure message prints
    // the id that broke it.
    for (const auto* id :
         {&ads.bannerPlacementId, &ads.interstitialPlacementId, &ads.rewardedVideoPlacementId,
          &ads.interstitialScenarioId, &ads.rewardedVideoScenarioId}) {
        EXPECT_TRUE(matches(*id, "[0-9a-f]{14}")) << *id;
    }
    // This key is upper case while the install tracking key below is lower case, so two swapped
    // keys fail here unless they consist of digits alone.
    EXPECT_TRUE(matches(settings->analytics.gameAnalyticsAppId, "[0-9A-F]{32}"));
    EXPECT_TRUE(matches(settings->analytics.installTrackingAppKey, "[0-9a-f]{32}"));
    EXPECT_EQ(settings->analytics.installTrackingChannelId, "channelId");
}

// One faulty file and the error expected for it. The struct holds bare pointers, so text built at
// run time must live in a namespace-scope string that outlasts the tests.
struct BadSettingsCase {
    // Used for the folder and as the suffix of the test name, so it must be unique and made of
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    const char* text; // null: no file at all
    // A part of the expected line, not the whole of it; the file path is checked separately.
    const char* error;
};

class BadSdkSettings : public ::testing::TestWithParam<BadSettingsCase> {};

// The secret below sits in or next to every fault, so the error line must not quote it.
constexpr const char* kSecret = "5e61063661d0d7fcc8c974969df0a5e2";

TEST_P(BadSdkSettings, GiveNothingAndOneErrorNamingFileAndField) {
    const auto& c = GetParam();
    // Each case gets its own empty folder, so with a null text the path names a file that does not
    // exist.
    const auto file = freshDir(std::string("settings_") + c.name) / "sdk_settings.json";
    if (c.text != nullptr) {
        std::string text = c.text;
        // A text must contain the placeholder: without it find returns npos and replace throws
        // std::out_of_range. Only the first occurrence is swapped, and the text grows by 26 bytes,
        // from 6 to 32.
        text.replace(text.find("SECRET"), 6, kSecret);
        writeText(file, text);
    }
    LogCapture log;
    Debug::setQuiet(true);
    const auto settings = SdkSettings::load(file.string());
    // Switched back before the first ASSERT, which returns from the test on failure and would
    // otherwise leave later tests quiet. Quiet does not keep lines from the capture, as the count
    // below relies on them.
    Debug::setQuiet(false);
    EXPECT_FALSE(settings.has_value());
    // An ASSERT rather than an EXPECT, because back() on an empty list of lines is undefined.
    ASSERT_EQ(log.count(LogSeverity::Error), 1);
    const std::string& line = log.lines().back().text;
    EXPECT_NE(line.find(file.string()), std::string::npos) << line;
    EXPECT_NE(line.find(c.error), std::string::npos) << line;
    EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
    // A message that quotes just the start of the secret would pass the check above, so its first
    // 8 characters must be absent too.
    EXPECT_EQ(line.find(std::string(kSecret).substr(0, 8)), std::string::npos) << line;
}

// A settings file padded past the 64 KiB it may have (a 100 MB value used to be taken and
// copied into every report).
const std::string kHugeSettings =
    R"({"ads": {"appKey": "SECRET"}, "x": ")" + std::string(70000, 'v') + "\"}";
// 65 characters, one more than the 64 allowed, so the case sits right at the limit.
const std::string kLongChannel = R"({"ads": {"appKey": "SECRET"}, "analytics":
    {"installTrackingChannelId": ")" +
                                 std::string(65, 'c') + "\"}}";

// The brackets are balanced, so the text is well-formed JSON and 200 nested arrays fail for their
// depth alone, beyond the 128 levels allowed.
const std::string kDeepSettings =
    R"({"ads": {"appKey": "SECRET"}, "x": )" + std::string(200, '[') + std::string(200, ']') + "}";

INSTANTIATE_TEST_SUITE_P(
    Files, BadSdkSettings,
    ::testing::Values(
        BadSettingsCase{"missing", nullptr, "cannot read the file (there is none)"},
        BadSettingsCase{"truncated", R"({"ads": {"appKey": "SECRET")", "malformed JSON at line 1"},
        BadSettingsCase{"bad_token", "{\n  \"ads\": {\"appKey\": SECRET}\n}",
                        "malformed JSON at line 2"},
        BadSettingsCase{"not_object", R"(["SECRET"])", "top level must be an object"},
        BadSettingsCase{"number_overflow",
                        R"({"ads": {"appKey": "SECRET"}, "localAdNetwork": {"fill": 1e999}})",
                        "a number beyond the range of a double"},
        BadSettingsCase{"too_deep", kDeepSettings.c_str(), "nested deeper than 128 levels"},
        BadSettingsCase{"section_not_object", R"({"ads": "SECRET"})", "\"ads\" must be an object"},
        BadSettingsCase{"wrong_type", R"({"ads": {"appKey": ["SECRET"]}})",
                        "\"ads.appKey\" must be 32 lowercase hex characters"},
        BadSettingsCase{"key_too_short", R"({"ads": {"appKey": "SECRET", "appId": "abc"}})",
                        "\"ads.appId\" must be 14 lowercase hex characters"},
        BadSettingsCase{
            "upper_where_lower",
            R"({"analytics": {"installTrackingAppKey": "SECRET", "gameAnalyticsAppId": "SECRET"}})",
            "\"analytics.gameAnalyticsAppId\" must be 32 uppercase hex characters"},
        BadSettingsCase{"fill_above_one",
                        R"({"ads": {"appKey": "SECRET"}, "localAdNetwork": {"fill": 1.5}})",
                        "\"localAdNetwork.fill\" must be a number from 0 to 1"},
        BadSettingsCase{
            "negative_latency",
            R"({"ads": {"appKey": "SECRET"}, "localAdNetwork": {"loadLatencySeconds": -1}})",
            "\"localAdNetwork.loadLatencySeconds\" must be seconds"},
        BadSettingsCase{
            "unknown_failure",
            R"({"ads": {"appKey": "SECRET"}, "localAdNetwork": {"failures": {"banner": "sometimes"}}})",
            "\"localAdNetwork.failures.banner\" must be one of"},
        BadSettingsCase{
            "too_large", kHugeSettings.c_str(),
            "cannot read the file (it is 70064 bytes, more than the 65536 it may have)"},
        BadSettingsCase{"channel_too_long", kLongChannel.c_str(),
                        "\"analytics.installTrackingChannelId\" must be a string of at most 64 "
                        "bytes"},
        BadSettingsCase{
            "flag_as_text",
            R"({"ads": {"appKey": "SECRET"}, "localAdNetwork": {"failures": {"start": "yes"}}})",
            "\"localAdNetwork.failures.start\" must be true or false"}),
    [](const auto& each) { return std::string(each.param.name); });

// Two keys are unknown at different depths: the nested one is reported as "analytics.channel", the
// top-level one as plain "extra". The empty banner id is a known key and is accepted, although a
// non-empty id has a fixed form.
TEST(SdkSettings, LeftOutKeysKeepDefaultsAndUnknownKeysAreLogged) {
    const auto file = freshDir("settings_partial") / "sdk_settings.json";
    writeText(file, R"({"analytics": {"gameAnalyticsAppId": "7C3E9A15B2F04D68A1E7C5930BD2F46E",
                        "channel": "x"}, "extra": 1, "ads": {"placements": {"banner": ""}}})");
    LogCapture log;
    Debug::setQuiet(true);
    const auto settings = SdkSettings::load(file.string());
    Debug::setQuiet(false);
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->analytics.gameAnalyticsAppId, "7C3E9A15B2F04D68A1E7C5930BD2F46E");
    EXPECT_EQ(settings->analytics.installTrackingChannelId, "channelId");
    EXPECT_TRUE(settings->ads.appId.empty());
    EXPECT_TRUE(settings->ads.bannerPlacementId.empty()) << "empty means not configured";
    EXPECT_EQ(log.count(LogSeverity::Warning), 1) << "one line for every stray key";
    EXPECT_TRUE(log.contains("2 unknown keys ignored: \"analytics.channel\", \"extra\""));
}

TEST(SdkSettings, ThousandsOfUnknownKeysAreOneWarningNamingAFew) {
    nlohmann::json stray = nlohmann::json::object();
    for (int i = 0; i < 20000; ++i) {
        std::string key = "k";
        // Starting at 100000 gives each number six digits, so the sorted order of nlohmann::json
        // objects equals the counting order and the five keys named in the warning are
        // predictable. Counting from 0 would put "k10" before "k2".
        key += std::to_string(100000 + i); // appended: GCC 12 misreads "k" + temporary
        stray[key] = i;
    }
    stray[std::string(300, 'z')] = 1; // a long key is shortened in the line
    LogCapture log;
    Debug::setQuiet(true);
    // parse takes the text itself, so no file is written. The 20000 numbered keys and the long one
    // make the 20001 in the warning.
    ASSERT_TRUE(SdkSettings::parse(stray.dump(), "stray.json").has_value());
    Debug::setQuiet(false);
    ASSERT_EQ(log.count(LogSeverity::Warning), 1);
    const std::string& line = log.lines().back().text;
    EXPECT_NE(line.find("20001 unknown keys ignored: \"k100000\", \"k100001\", \"k100002\", "
                        "\"k100003\", \"k100004\", …"),
              std::string::npos)
        << line;
    EXPECT_LT(line.size(), 300U);
}

TEST(SdkSettings, UseFileOverridesTheDefaultAndAFailureFallsBackToDefaults) {
    // The data path belongs to the whole process; it is kept here and restored at the end.
    const std::string savedData = Application::dataPath();
    const auto dir = freshDir("settings_current");
    std::filesystem::create_directories(dir / "Datas");
    writeText(dir / "Datas" / "sdk_settings.json", R"({"ads": {"appId": "a62f4e1b9d07c3"}})");
    writeText(dir / "other.json", R"({"ads": {"appId": "0123456789abcd"}})");
    Application::setDataPath(dir.string());

    // Drops settings an earlier test may have left. The data path is already switched, so
    // current() now answers from Datas/sdk_settings.json in the new folder.
    SdkSettings::resetCurrent();
    EXPECT_EQ(SdkSettings::current().ads.appId, "a62f4e1b9d07c3") << "the default file";
    EXPECT_TRUE(SdkSettings::useFile((dir / "other.json").string()));
    EXPECT_EQ(SdkSettings::current().ads.appId, "0123456789abcd");

    LogCapture log;
    Debug::setQuiet(true);
    // At this point other.json is in force. The failure must discard that too: an empty appId
    // shows that neither its id nor the one from the default file remains.
    EXPECT_FALSE(SdkSettings::useFile((dir / "absent.json").string()));
    Debug::setQuiet(false);
    EXPECT_TRUE(SdkSettings::current().ads.appId.empty())
        << "a named file that fails must not silently become the default file";
    EXPECT_EQ(log.count(LogSeverity::Error), 1);

    SdkSettings::resetCurrent();
    Application::setDataPath(savedData);
}

// In a JSON merge patch, objects merge key by key and null deletes a key. Here failures gains
// rewardedVideo and keeps banner, while fill loses its 0.5 and returns to the built-in default.
TEST(SdkSettings, UseFileLaysTheFileOverTheShippedSettingsAsAMergePatch) {
    const std::string savedData = Application::dataPath();
    const auto dir = freshDir("settings_patch");
    std::filesystem::create_directories(dir / "Datas");
    writeText(dir / "Datas" / "sdk_settings.json",
              R"({"ads": {"appId": "a62f4e1b9d07c3", "placements": {"banner": "b00000000000b1"}},
                  "localAdNetwork": {"fill": 0.5, "failures": {"banner": "no_fill"}}})");
    writeText(dir / "tester.json",
              R"({"localAdNetwork": {"failures": {"rewardedVideo": "no_fill"}, "fill": null}})");
    writeText(dir / "bad.json", R"({"localAdNetwork": {"failures": {"rewardedVideo": "often"}}})");
    Application::setDataPath(dir.string());

    ASSERT_TRUE(SdkSettings::useFile((dir / "tester.json").string()));
    // A copy, so these values stay put when useFile replaces the current settings further down.
    const SdkSettings settings = SdkSettings::current();
    EXPECT_EQ(settings.ads.appId, "a62f4e1b9d07c3") << "kept from the shipped file";
    EXPECT_EQ(settings.ads.bannerPlacementId, "b00000000000b1");
    EXPECT_EQ(settings.localAds.banner, AdFailure::NoFill) << "a sibling of the patched key";
    EXPECT_EQ(settings.localAds.rewardedVideo, AdFailure::NoFill) << "patched";
    EXPECT_DOUBLE_EQ(settings.localAds.fill, SdkSettings{}.localAds.fill) << "null removes it";

    LogCapture log;
    Debug::setQuiet(true);
    EXPECT_FALSE(SdkSettings::useFile((dir / "bad.json").string()));
    Debug::setQuiet(false);
    ASSERT_EQ(log.count(LogSeverity::Error), 1);
    const std::string& line = log.lines().back().text;
    // The bad value comes from the patch, so the error must name the patch file and not the
    // shipped one beneath it.
    EXPECT_NE(line.find((dir / "bad.json").string()), std::string::npos) << line;
    EXPECT_NE(line.find("localAdNetwork.failures.rewardedVideo"), std::string::npos) << line;
    EXPECT_TRUE(SdkSettings::current().ads.appId.empty()) << "the built-in defaults";

    SdkSettings::resetCurrent();
    Application::setDataPath(savedData);
}

TEST(SdkSettings, AFolderOrAnOverflowingNumberFailsUseFileWithTheFileNamed) {
    const auto dir = freshDir("settings_unusable");
    writeText(dir / "overflow.json", R"({"localAdNetwork": {"fill": 1e999}})");
    for (const auto& path : {dir, dir / "overflow.json"}) {
        // A new capture in each pass starts the count at zero, so exactly one error is expected
        // for each path.
        LogCapture log;
        Debug::setQuiet(true);
        EXPECT_FALSE(SdkSettings::useFile(path.string())) << path;
        Debug::setQuiet(false);
        ASSERT_EQ(log.count(LogSeverity::Error), 1) << path;
        EXPECT_NE(log.lines().back().text.find(path.string()), std::string::npos)
            << log.lines().back().text;
        EXPECT_DOUBLE_EQ(SdkSettings::current().localAds.fill, SdkSettings{}.localAds.fill);
    }
    SdkSettings::resetCurrent();
}

// The three ad formats get different failures, so a value stored in the wrong field shows up.
// startLatencySeconds is left out and must keep its default, while a latency of 0 is a valid
// setting and not taken as absent.
TEST(SdkSettings, LocalAdNetworkSectionSetsLatencyFillAndFailures) {
    const auto file = freshDir("settings_local_ads") / "sdk_settings.json";
    writeText(file, R"({"localAdNetwork": {"loadLatencySeconds": 0, "fill": 0.25, "seed": 7,
        "rewardedVideoSeconds": 12, "autoClose": true, "interstitialAutoCloseSeconds": 1.5,
        "failures": {"start": true, "banner": "load_error", "interstitial": "never_answers",
                     "rewardedVideo": "play_error"}}})");
    const auto settings = SdkSettings::load(file.string());
    ASSERT_TRUE(settings.has_value());
    const auto& local = settings->localAds;
    EXPECT_EQ(local.loadLatencySeconds, 0.0);
    EXPECT_EQ(local.startLatencySeconds, LocalAdNetworkSettings{}.startLatencySeconds);
    // 0.25, like 1.5 below, is exact in binary, so plain equality works without a tolerance.
    EXPECT_EQ(local.fill, 0.25);
    EXPECT_EQ(local.seed, 7U);
    EXPECT_EQ(local.rewardedVideoSeconds, 12.0);
    EXPECT_TRUE(local.autoClose);
    EXPECT_EQ(local.interstitialAutoCloseSeconds, 1.5);
    EXPECT_TRUE(local.failStart);
    EXPECT_EQ(local.banner, AdFailure::LoadError);
    EXPECT_EQ(local.interstitial, AdFailure::NeverAnswers);
    EXPECT_EQ(local.rewardedVideo, AdFailure::PlayError);
    // The round trip also covers None and NoFill, which the file above does not use, and fails if
    // a name is changed in just one of the two functions.
    for (auto failure : {AdFailure::None, AdFailure::NoFill, AdFailure::LoadError,
                         AdFailure::PlayError, AdFailure::NeverAnswers}) {
        EXPECT_EQ(adFailureFromName(adFailureName(failure)), failure);
    }
}
