/*
 * Checks the file-backed analytics and install tracking services through what they leave behind:
 * JSON lines in a data folder, trace lines and log entries. Each test opens a folder of its own,
 * makes calls, then reads the event file back while the service is still alive, so a line has to
 * be on disk once its call returns. Tests that compare whole lines run on a clock frozen by the
 * shared fixture, because the time stamp is checked and then stripped. The rest cover device ids
 * that persist per service and folder, folders that cannot be written, and log rotation by size.
 */
#include "platform/core/clock.h"
#include "platform/core/debug_log.h"
#include "platform/sdk/device_id.h"
#include "platform/sdk/local_game_analytics.h"
#include "platform/sdk/local_install_tracking.h"
#include "platform/sdk/sdk_data_folder.h"

#include "sdk_test_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using namespace sdktest;

namespace {

// 2026-12-23 14:05:09.250 UTC
constexpr std::int64_t kFixedMillis = 1798034709250LL;
// The same instant as kFixedMillis, so the two have to change together. The milliseconds are
// written as three digits, 250 here.
constexpr const char* kTime = "2026-12-23T14:05:09.250Z";

// The fixed time is set on Clock itself rather than on an instance, so TearDown has to give the
// system clock back or later tests would run at the frozen time. GoogleTest calls TearDown even
// when an ASSERT has ended the test early.
class FixedClock : public ::testing::Test {
protected:
    void SetUp() override { Clock::setFixed(kFixedMillis); }
    void TearDown() override { Clock::useSystemClock(); }
};

// Takes the line by value, so erasing the stamp leaves the caller's copy alone. A line with no
// time falls back to an empty string and fails the comparison instead of slipping through. Usable
// only while the clock is fixed.
Json withoutTime(Json line) {
    EXPECT_EQ(line.value("time", ""), kTime);
    line.erase("time");
    return line;
}

} // namespace

using LocalAnalytics = FixedClock;

TEST_F(LocalAnalytics, WritesOneLinePerCallWithKeysInInsertionOrder) {
    const auto dir = freshDir("analytics_lines");
    TraceRecorder trace;
    LocalGameAnalytics analytics(dir);
    analytics.start("7C3E9A15B2F04D68A1E7C5930BD2F46E", "1.0.0");
    // The id is generated, so the expected text below is built around the one this instance
    // reports.
    const std::string device = analytics.deviceId();
    analytics.setAccount(device);
    analytics.onEvent("level", {{"0001", "complete"}});
    // An integer value has to come out as a bare 42, not as the string "42".
    analytics.onEvent("level", {{"linetime", std::int64_t{42}}});
    // Reverse alphabetical on purpose: a sorted map would swap them.
    analytics.onEvent("AD", {{"total", "over"}, {"color", "over"}});

    const auto lines = readJsonLines(dir / LocalGameAnalytics::kEventsFile);
    // An ASSERT, because the loop below indexes the expected lines by the number of lines read.
    ASSERT_EQ(lines.size(), 5U);
    const std::vector<std::string> expected = {
        R"({"op":"start","channel":"1.0.0","device":")" + device + R"("})",
        R"({"op":"account","account":")" + device + R"("})",
        R"({"op":"event","name":"level","data":{"0001":"complete"}})",
        R"({"op":"event","name":"level","data":{"linetime":42}})",
        R"({"op":"event","name":"AD","data":{"total":"over","color":"over"}})",
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Comparing the dumped text rather than parsed objects is what makes key order part of the
        // check.
        EXPECT_EQ(withoutTime(lines[i]).dump(), expected[i]) << "line " << i;
    }
    // The trace differs from the file: each entry begins with its kind, and the start entry leaves
    // out the device id. The id does show in the account entry, but just because this test passed
    // it as the account. The first argument of start appears in neither output.
    EXPECT_EQ(
        trace.lines("analytics"),
        (std::vector<std::string>{
            R"({"kind":"analytics","op":"start","channel":"1.0.0"})",
            R"({"kind":"analytics","op":"account","account":")" + device + R"("})",
            R"({"kind":"analytics","op":"event","name":"level","data":{"0001":"complete"}})",
            R"({"kind":"analytics","op":"event","name":"level","data":{"linetime":42}})",
            R"({"kind":"analytics","op":"event","name":"AD","data":{"total":"over","color":"over"}})",
        }));
}

// The second "b" replaces the value but keeps the first one's place, giving b=2, a=-7. Then set
// adds c at the end and turns a from a number into text without moving it, hence b, a, c.
TEST(EventData, SetOverwritesInPlaceAndTextShowsNumbers) {
    EventData data{{"b", "1"}, {"a", std::int64_t{-7}}, {"b", "2"}};
    data.set("c", "3").set("a", "x");
    EXPECT_EQ(data.toJson().dump(), R"({"b":"2","a":"x","c":"3"})");
    // Below the 32-bit range, so a narrowing conversion on the way to text would show.
    EXPECT_EQ(EventData::toText(EventData::Value{std::int64_t{-9000000000}}), "-9000000000");
    // Has to stop the test on null, since the next line dereferences the result.
    ASSERT_NE(data.find("c"), nullptr);
    EXPECT_EQ(EventData::toText(*data.find("c")), "3");
    EXPECT_EQ(data.find("missing"), nullptr);
}

// One call with the two lines it should produce. The name serves both as part of the folder name
// and as the test name, so it has to be unique and made of letters, digits and underscores.
struct TrackingCase {
    const char* name;
    // Takes the interface, so the cases depend on InstallTracking alone and not on the local
    // class.
    std::function<void(InstallTracking&)> call;
    const char* fileLine;  // without the time stamp
    const char* traceLine; // without frame and time
};

// Inherits SetUp and TearDown from FixedClock, which the parameterised cases need because they go
// through withoutTime.
class LocalTracking : public FixedClock, public ::testing::WithParamInterface<TrackingCase> {};

TEST_P(LocalTracking, WritesTheCallToFileAndTrace) {
    const auto& c = GetParam();
    const auto dir = freshDir(std::string("tracking_") + c.name);
    // Created before the service, so that nothing the service traces from its construction on is
    // missed.
    TraceRecorder trace;
    LocalInstallTracking tracking(dir);
    c.call(tracking);
    const auto lines = readJsonLines(dir / LocalInstallTracking::kEventsFile);
    // Exactly one line: neither opening the service nor the call may write anything extra.
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(withoutTime(lines[0]).dump(), c.fileLine);
    EXPECT_EQ(trace.lines("tracking"), std::vector<std::string>{c.traceLine});
}

// The file names each argument by key, while the trace lists the same values by position under
// "args". The "event" case is the exception and keeps "name" in both. Booleans and numbers stay
// unquoted, and the duration of 5000000000 does not fit in 32 bits, so it catches a narrowed
// parameter.
INSTANTIATE_TEST_SUITE_P(
    Calls, LocalTracking,
    ::testing::Values(
        TrackingCase{"register", [](InstallTracking& sdk) { sdk.registerAccount("acc-1"); },
                     R"({"op":"register","account":"acc-1"})",
                     R"({"kind":"tracking","op":"register","args":["acc-1"]})"},
        TrackingCase{"login", [](InstallTracking& sdk) { sdk.login("acc-2"); },
                     R"({"op":"login","account":"acc-2"})",
                     R"({"kind":"tracking","op":"login","args":["acc-2"]})"},
        TrackingCase{"event", [](InstallTracking& sdk) { sdk.event("event_2"); },
                     R"({"op":"event","name":"event_2"})",
                     R"({"kind":"tracking","op":"event","name":"event_2"})"},
        TrackingCase{"ad_show", [](InstallTracking& sdk) { sdk.adShow("8", "src-9", true); },
                     R"({"op":"ad_show","platform":"8","ad":"src-9","success":true})",
                     R"({"kind":"tracking","op":"ad_show","args":["8","src-9",true]})"},
        TrackingCase{"ad_click", [](InstallTracking& sdk) { sdk.adClick("15", "src-3"); },
                     R"({"op":"ad_click","platform":"15","ad":"src-3"})",
                     R"({"kind":"tracking","op":"ad_click","args":["15","src-3"]})"},
        TrackingCase{"duration",
                     [](InstallTracking& sdk) { sdk.appDuration(std::int64_t{5000000000}); },
                     R"({"op":"duration","seconds":5000000000})",
                     R"({"kind":"tracking","op":"duration","args":[5000000000]})"}),
    [](const auto& each) { return std::string(each.param.name); });

// Uses the fixed-clock fixture because the line is compared through withoutTime. The file gets the
// channel and the device id, the trace the channel alone; the first argument of init may turn up
// in neither.
TEST_F(LocalAnalytics, TrackingInitRecordsChannelAndDeviceButNotTheKey) {
    const auto dir = freshDir("tracking_init");
    TraceRecorder trace;
    LocalInstallTracking tracking(dir);
    tracking.init("d41a7f3c82e950b6a3c17e4d09f2b58c", "channelId");
    const auto lines = readJsonLines(dir / LocalInstallTracking::kEventsFile);
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(withoutTime(lines[0]).dump(),
              R"({"op":"init","channel":"channelId","device":")" + tracking.deviceId() + R"("})");
    EXPECT_EQ(trace.lines("tracking"),
              std::vector<std::string>{R"({"kind":"tracking","op":"init","args":["channelId"]})"});
}

TEST(DeviceIds, StableAcrossInstancesOnTheSameDataDir) {
    const auto dir = freshDir("device_stable");
    std::string analyticsId;
    std::string trackingId;
    {
        // This scope destroys both services before the folder is opened again, so the ids compared
        // later must have come from disk and not from a live object.
        LocalGameAnalytics analytics(dir);
        LocalInstallTracking tracking(dir);
        analyticsId = analytics.deviceId();
        trackingId = tracking.deviceId();
        // Asking twice must not generate a second id.
        EXPECT_EQ(analytics.deviceId(), analyticsId);
    }
    EXPECT_TRUE(isDeviceId(analyticsId)) << analyticsId;
    EXPECT_TRUE(isDeviceId(trackingId)) << trackingId;
    EXPECT_NE(analyticsId, trackingId) << "each service has an id of its own";

    LocalGameAnalytics analyticsAgain(dir);
    LocalInstallTracking trackingAgain(dir);
    EXPECT_EQ(analyticsAgain.deviceId(), analyticsId);
    EXPECT_EQ(trackingAgain.deviceId(), trackingId);

    // Ids belong to a data folder, not to the machine: a fresh folder yields a different one.
    LocalGameAnalytics elsewhere(freshDir("device_other"));
    EXPECT_NE(elsewhere.deviceId(), analyticsId);
}

TEST(DeviceIds, DamagedIdFileIsReplacedOnceAndLogged) {
    const auto dir = freshDir("device_damaged");
    writeText(dir / LocalGameAnalytics::kDeviceIdFile, "not-an-id\n");
    LogCapture log;
    // Keeps the expected warning out of the test output while the capture still counts it. No
    // ASSERT stands before the matching setQuiet(false), since an early return would leave logging
    // quiet for later tests.
    Debug::setQuiet(true);
    // Each temporary is gone at the end of its statement. The first finds the damaged text, warns
    // and writes a new id; the second reads that id back without complaint, so there is one
    // warning in total.
    const std::string first = LocalGameAnalytics(dir).deviceId();
    const std::string second = LocalGameAnalytics(dir).deviceId();
    Debug::setQuiet(false);
    EXPECT_TRUE(isDeviceId(first)) << first;
    EXPECT_EQ(second, first);
    EXPECT_EQ(log.count(LogSeverity::Warning), 1);
    EXPECT_TRUE(log.contains("holds no device id"));
}

TEST(DeviceIds, FormCheck) {
    // The rejected forms each break one rule: uppercase digits, no dashes, a last group one digit
    // short, a letter that is not hexadecimal, and no text.
    const std::pair<const char*, bool> cases[] = {
        {"0f8c2a1e-3b4d-4e5f-9a6b-7c8d9e0f1a2b", true},
        {"0F8C2A1E-3B4D-4E5F-9A6B-7C8D9E0F1A2B", false}, // we only ever write lowercase
        {"0f8c2a1e3b4d4e5f9a6b7c8d9e0f1a2b", false},
        {"0f8c2a1e-3b4d-4e5f-9a6b-7c8d9e0f1a2", false},
        {"0f8c2a1e-3b4d-4e5f-9a6b-7c8d9e0f1a2g", false},
        {"", false},
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(isDeviceId(text), valid) << text;
    }
    const std::string id = newDeviceId();
    EXPECT_TRUE(isDeviceId(id)) << id;
    // In the 8-4-4-4-12 layout, index 14 is 8+1+4+1, the first digit of the third group, which
    // holds the UUID version. Index 19 starts the fourth group, where the variant bits allow just
    // 8, 9, a or b.
    EXPECT_EQ(id[14], '4');
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
    EXPECT_NE(newDeviceId(), id);
}

TEST(LocalSdks, UnwritableDataDirLogsOneLineEachAndGoesOn) {
    const auto base = freshDir("unwritable");
    writeText(base / "a_file", "x");
    const auto dir = base / "a_file" / "data"; // a file stands where a folder should be
    TraceRecorder trace;
    LogCapture log;
    Debug::setQuiet(true);
    LocalGameAnalytics analytics(dir);
    LocalInstallTracking tracking(dir);
    analytics.start("7C3E9A15B2F04D68A1E7C5930BD2F46E", "1.0.0");
    tracking.init("d41a7f3c82e950b6a3c17e4d09f2b58c", "channelId");
    // Repeated calls show that the error is reported on the first failure and not again: 7
    // analytics calls and 10 tracking calls must leave two error lines between them.
    for (int i = 0; i < 3; ++i) {
        analytics.setAccount(analytics.deviceId());
        analytics.onEvent("level", {{"0001", "fail"}});
        tracking.login(tracking.deviceId());
        tracking.event("event_3");
        tracking.appDuration(i);
    }
    Debug::setQuiet(false);

    EXPECT_EQ(log.count(LogSeverity::Error), 2) << "one line a service, not one a call";
    EXPECT_TRUE(log.contains("Game analytics: cannot write"));
    EXPECT_TRUE(log.contains("Install tracking: cannot write"));
    EXPECT_TRUE(analytics.folder().hadWriteFailure());
    // The ids still hold for the run, and the calls still reach the trace.
    EXPECT_TRUE(isDeviceId(analytics.deviceId()));
    // With no file to read back, the id has to be held in memory, or each call would produce a new
    // one.
    EXPECT_EQ(analytics.deviceId(), analytics.deviceId());
    // One start plus three rounds of two calls is 7; tracking has one init plus three rounds of
    // three calls, which is 10.
    EXPECT_EQ(trace.lines("analytics").size(), 1U + 3U * 2U);
    EXPECT_EQ(trace.lines("tracking").size(), 1U + 3U * 3U);
}

TEST(LocalSdks, RecordingResumesOnceTheFolderIsWritable) {
    const auto base = freshDir("resumes");
    const auto dir = base / "data";
    // A plain file takes the folder's own path, so the first write fails until the file is
    // removed.
    writeText(dir, "in the way");
    LogCapture log;
    Debug::setQuiet(true);
    LocalInstallTracking tracking(dir);
    tracking.event("event_1");
    // From here the path is free, and the next write has to create the folder itself. The failed
    // first attempt must not switch recording off for good.
    std::filesystem::remove(dir);
    tracking.event("event_2");
    Debug::setQuiet(false);
    EXPECT_EQ(log.count(LogSeverity::Error), 1);
    const auto lines = readJsonLines(dir / LocalInstallTracking::kEventsFile);
    // event_1 is lost, not queued for later: the file starts with the first call that could be
    // written.
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].value("name", ""), "event_2");
}

TEST(SdkDataFolderLogs, ALogThatReachesItsLimitMovesToDotOneSoTheNewestTwoAreKept) {
    const auto dir = freshDir("analytics_rotation");
    // Each line is {"n":<k>} plus the newline: 9 to 11 bytes, so about 20 to a 200-byte file.
    SdkDataFolder folder(dir, "Game analytics", 200);
    // A hundred lines come to well over the 400 bytes two files can hold, so the older file has to
    // be replaced along the way and the earliest lines drop out.
    for (int n = 0; n < 100; ++n) {
        ASSERT_TRUE(folder.appendLine("events.jsonl", {{"n", n}}));
    }
    const auto current = dir / "events.jsonl";
    const auto older = dir / "events.jsonl.1";
    EXPECT_LE(std::filesystem::file_size(current), 200U);
    EXPECT_LE(std::filesystem::file_size(older), 200U);
    EXPECT_FALSE(std::filesystem::exists(dir / "events.jsonl.2"));

    // The two files hold the newest lines, oldest first, with none missing between them.
    std::vector<int> kept;
    // Older file first, so that the numbers should rise by one across the boundary between the
    // files as well as within each.
    for (const auto& file : {older, current}) {
        for (const Json& line : readJsonLines(file)) {
            kept.push_back(line.at("n").get<int>());
        }
    }
    // Guards the call to back(), which is undefined on an empty vector.
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), 99);
    for (std::size_t i = 1; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i], kept[i - 1] + 1);
    }

    // A run that opens the folder again goes on from the size the file already has.
    SdkDataFolder reopened(dir, "Game analytics", 200);
    // If the new instance counted from zero, it would append up to a full 200 bytes on top of what
    // the file already holds and break the limit checked below.
    for (int n = 100; n < 130; ++n) {
        ASSERT_TRUE(reopened.appendLine("events.jsonl", {{"n", n}}));
    }
    EXPECT_LE(std::filesystem::file_size(current), 200U);
}
