/*
 * Checks how Sdk hands out its services: local ones by default, an installed one in their place,
 * and local ones again after clearing. The services, the settings and the data path are
 * process-wide, so the fixture resets Sdk around each test and the tests set their path or
 * settings before they first ask for a service. Two further tests cover permission requests and
 * make sure that app credentials stay out of files, trace and log.
 */
#include "platform/core/application.h"
#include "platform/core/debug_log.h"
#include "platform/sdk/local_ad_network.h"
#include "platform/sdk/local_game_analytics.h"
#include "platform/sdk/local_install_tracking.h"
#include "platform/sdk/main_thread_dispatcher.h"
#include "platform/sdk/manual_executor.h"
#include "platform/sdk/permissions.h"
#include "platform/sdk/sdk.h"
#include "platform/sdk/sdk_settings.h"

#include "sdk_test_support.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace sdktest;

namespace {

// Both credentials are 32 characters long, which is why the leak test can cut them into halves at
// position 16.
constexpr const char* kAppId = "7C3E9A15B2F04D68A1E7C5930BD2F46E";
constexpr const char* kAppKey = "d4a58519822bab37557d59686eab3121";

// Stands in for a real analytics service and notes its calls as short texts. The app id and the
// event data are dropped, and asking for the device id leaves no entry. The list belongs to the
// test and must outlive the service.
class RecordingAnalytics final : public GameAnalytics {
public:
    explicit RecordingAnalytics(std::vector<std::string>& calls) : m_calls(calls) {}
    void start(const std::string&, const std::string& channel) override {
        m_calls.push_back("start " + channel);
    }
    std::string deviceId() override { return "test-device"; }
    void setAccount(const std::string& account) override {
        m_calls.push_back("account " + account);
    }
    void onEvent(const std::string& name, const EventData&) override {
        m_calls.push_back("event " + name);
    }

private:
    std::vector<std::string>& m_calls;
};

// Resetting before a test drops services that an earlier one may have left over another folder.
// Resetting afterwards does the same for the next test, before the data path is put back.
class SdkAccess : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedDataPath = Application::persistentDataPath();
        Sdk::reset();
    }
    void TearDown() override {
        Sdk::reset();
        Application::setPersistentDataPath(m_savedDataPath);
    }

private:
    std::string m_savedDataPath;
};

} // namespace

TEST_F(SdkAccess, DefaultsToLocalServicesOverTheDataFolder) {
    const auto dir = freshDir("access_default");
    // Set before the first use of Sdk, because the default services are made over the folder that
    // is current at that time.
    Application::setPersistentDataPath(dir.string());
    Sdk::analytics().onEvent("GameStart", {{"level", "0001"}});
    Sdk::tracking().event("event_3");
    EXPECT_EQ(readJsonLines(dir / LocalGameAnalytics::kEventsFile).size(), 1U);
    EXPECT_EQ(readJsonLines(dir / LocalInstallTracking::kEventsFile).size(), 1U);
    EXPECT_EQ(&Sdk::analytics(), &Sdk::analytics()) << "one instance, not one a call";
}

TEST_F(SdkAccess, InstalledServiceServesUntilClearedThenLocalAgain) {
    const auto dir = freshDir("access_installed");
    Application::setPersistentDataPath(dir.string());
    std::vector<std::string> calls;
    Sdk::setAnalytics(std::make_unique<RecordingAnalytics>(calls));
    Sdk::analytics().start(kAppId, "1.0.0");
    // The device id comes from the installed service, so the entry reads "account test-device".
    Sdk::analytics().setAccount(Sdk::analytics().deviceId());
    Sdk::analytics().onEvent("level", {});
    EXPECT_EQ(calls,
              (std::vector<std::string>{"start 1.0.0", "account test-device", "event level"}));
    // While another service is installed, the local one must not record the same calls as well.
    EXPECT_FALSE(std::filesystem::exists(dir / LocalGameAnalytics::kEventsFile));

    // Null removes the installed service, and with it the reference to the local list. The next
    // event goes to the file, so the list stays at three entries.
    Sdk::setAnalytics(nullptr);
    Sdk::analytics().onEvent("level", {});
    EXPECT_EQ(calls.size(), 3U);
    EXPECT_EQ(readJsonLines(dir / LocalGameAnalytics::kEventsFile).size(), 1U);
}

TEST_F(SdkAccess, AdsDefaultToTheLocalNetworkAndAnInstalledOneReplacesIt) {
    SdkSettings settings;
    // An unusual value, so finding it in the network shows that it came from these settings and
    // not from a default.
    settings.localAds.loadLatencySeconds = 42.0;
    SdkSettings::setCurrent(settings);
    auto local = Sdk::localAdNetwork();
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(&Sdk::ads(), local.get());
    EXPECT_EQ(local->settings().loadLatencySeconds, 42.0) << "made from the current settings";

    auto other = std::make_shared<LocalAdNetwork>(LocalAdNetworkSettings{},
                                                  std::make_unique<ManualExecutor>(),
                                                  MainThreadDispatcher::shared());
    Sdk::setAds(other);
    EXPECT_EQ(&Sdk::ads(), other.get());
    EXPECT_EQ(Sdk::localAdNetwork(), other) << "an installed local network is still drawn";
    // Puts the process-wide settings back, so the 42 second latency does not reach other tests.
    SdkSettings::resetCurrent();
}

TEST(Permissions, RequestIsLoggedAndTracedAndAnswersNothing) {
    TraceRecorder trace;
    LogCapture log;
    Debug::setQuiet(true);
    Permissions::request("android.permission.INTERNET");
    Permissions::request("android.permission.READ_PHONE_STATE");
    Debug::setQuiet(false);
    EXPECT_EQ(
        trace.lines("permission"),
        (std::vector<std::string>{
            R"({"kind":"permission","op":"request","name":"android.permission.INTERNET"})",
            R"({"kind":"permission","op":"request","name":"android.permission.READ_PHONE_STATE"})"}));
    EXPECT_TRUE(log.contains("android.permission.READ_PHONE_STATE"));
}

TEST(Credentials, NeverReachTheFilesTheTraceOrTheLog) {
    const auto dir = freshDir("credentials");
    // Placed in the same folder as the service files, so the directory walk below picks up the
    // trace too.
    const auto tracePath = dir / "trace.jsonl";
    LogCapture log;
    Debug::setQuiet(true);
    ASSERT_TRUE(Trace::open(tracePath.string()));
    {
        LocalGameAnalytics analytics(dir);
        LocalInstallTracking tracking(dir);
        analytics.start(kAppId, "1.0.0");
        analytics.setAccount(analytics.deviceId());
        analytics.onEvent("level", {{"0001", "enter"}});
        tracking.init(kAppKey, "channelId");
        tracking.registerAccount(tracking.deviceId());
        tracking.login(tracking.deviceId());
    }
    // Closed before reading, so the trace file is complete when it is searched. The services have
    // gone out of scope by then as well.
    Trace::close();
    Debug::setQuiet(false);

    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        texts.emplace_back(entry.path().filename().string(), readText(entry.path()));
    }
    // Two event files, two id files and the trace make five. Without this check, the search could
    // pass simply because nothing had been written.
    ASSERT_GE(texts.size(), 5U) << "events, ids and trace files";
    for (const auto& line : log.lines()) {
        texts.emplace_back("log", line.text);
    }
    // Each file and each log line is searched for the whole credential and for both of its
    // 16-character halves.
    for (const auto& [where, text] : texts) {
        for (const std::string secret : {kAppId, kAppKey}) {
            EXPECT_EQ(text.find(secret), std::string::npos) << secret << " leaked into " << where;
            // Half a key is still a leak.
            EXPECT_EQ(text.find(secret.substr(0, 16)), std::string::npos) << where;
            EXPECT_EQ(text.find(secret.substr(16)), std::string::npos) << where;
        }
    }
    // These start lines show that the log did capture both services, so the search above had the
    // relevant text to look through.
    EXPECT_TRUE(log.contains("Game analytics started (app id #"));
    EXPECT_TRUE(log.contains("Install tracking started (app key #"));
}
