#pragma once

// ADManager on its own: an engine, the preference store, DataManager, the ADManager object with
// its three placements, recording analytics services and the local ad network on a
// hand-driven clock.

#include "ads/ad_manager.h"
#include "ads/banner_top_on.h"
#include "ads/interstitial_top_on.h"
#include "ads/video_top_on.h"
#include "data/data_manager.h"
#include "framework/log.h"
#include "platform/core/application.h"
#include "platform/core/core.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/sdk.h"
#include "platform/sdk/sdk_settings.h"
#include "support/game_ads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace adstest {

namespace fs = std::filesystem;
using Journal = std::vector<std::string>;

// Of the configured forms, and found nowhere but in the calls that take them.
constexpr const char* kAnalyticsAppId = "0123456789ABCDEF0123456789ABCDEF";
constexpr const char* kTrackingAppKey = "fedcba9876543210fedcba9876543210";
constexpr float kFrame = 0.02F;
constexpr double kFrameSeconds = 0.02; // the same frame on the SDK's clock

/// Both services write every call, in order, into one journal.
class RecordingAnalytics final : public platform::GameAnalytics {
public:
    explicit RecordingAnalytics(std::shared_ptr<Journal> journal) : m_journal(std::move(journal)) {}
    void start(const std::string& appId, const std::string& channelId) override {
        m_journal->push_back("analytics.start " + appId + " " + channelId);
    }
    std::string deviceId() override { return "device-a"; }
    void setAccount(const std::string& accountId) override {
        m_journal->push_back("analytics.account " + accountId);
    }
    void onEvent(const std::string& name, const platform::EventData& data) override {
        m_journal->push_back(name + " " + data.toJson().dump());
    }

private:
    std::shared_ptr<Journal> m_journal;
};

class RecordingTracking final : public platform::InstallTracking {
public:
    explicit RecordingTracking(std::shared_ptr<Journal> journal) : m_journal(std::move(journal)) {}
    void init(const std::string& appKey, const std::string& channelId) override {
        m_journal->push_back("tracking.init " + appKey + " " + channelId);
    }
    std::string deviceId() override { return "device-t"; }
    void registerAccount(const std::string& accountId) override {
        m_journal->push_back("tracking.register " + accountId);
    }
    void login(const std::string& accountId) override {
        m_journal->push_back("tracking.login " + accountId);
    }
    void event(const std::string& name) override { m_journal->push_back("tracking.event " + name); }
    void adShow(const std::string& adPlatform, const std::string& adId, bool success) override {
        m_journal->push_back("tracking.ad_show " + adPlatform + " " + adId +
                             (success ? " true" : " false"));
    }
    void adClick(const std::string& adPlatform, const std::string& adId) override {
        m_journal->push_back("tracking.ad_click " + adPlatform + " " + adId);
    }
    void appDuration(std::int64_t seconds) override {
        m_journal->push_back("tracking.duration " + std::to_string(seconds));
    }

private:
    std::shared_ptr<Journal> m_journal;
};

/// One launch of the game after another over the same preference store, each with its own
/// engine, DataManager, ADManager and ad network. Messages and ad SDK traffic are recorded
/// from the trace: `messages` as names, `adCalls` as "op format" ("load interstitial").
struct Ads : ::testing::Test {
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = fs::path(INKPASS_TEST_TMP) / "ads" / test->name();
        std::error_code ignored;
        fs::remove_all(dataDir, ignored);
        platform::SdkSettings settings;
        settings.analytics.gameAnalyticsAppId = kAnalyticsAppId;
        settings.analytics.installTrackingAppKey = kTrackingAppKey;
        platform::SdkSettings::setCurrent(settings);
        platform::Application::setVersion("1.4.2");
        platform::Sdk::setAnalytics(std::make_unique<RecordingAnalytics>(journal));
        platform::Sdk::setTracking(std::make_unique<RecordingTracking>(journal));
        inkpass::Log::IsEnableLogOut(true);
        m_observer = platform::Trace::addObserver([this](const platform::Trace::Fields& line) {
            // Fields read through find(): GCC 12 sees a null dereference in value()'s inlining.
            const auto text = [&line](const char* key) {
                const auto it = line.find(key);
                return it != line.end() && it->is_string() ? it->get<std::string>() : std::string();
            };
            const std::string kind = text("kind");
            if (kind == "msg") {
                messages.push_back(text("name"));
                if (messages.back() == "GameMainWatchVideoNoReward" && line.contains("args")) {
                    noRewardFor.push_back(line["args"].at(0).get<int>());
                }
            } else if (kind == "ad") {
                std::string call = text("op");
                call += ' ';
                call += text("format");
                adCalls.push_back(std::move(call));
                adTimes.push_back(ads && ads->clock != nullptr ? ads->clock->now() : 0.0);
                adLines.push_back(line);
            }
        });
    }
    void TearDown() override {
        quit();
        m_observer.disconnect();
        platform::Sdk::reset();
        platform::SdkSettings::resetCurrent();
    }

    /// Starts the game: the store, the data, the ad network and ADManager with its placements
    /// through its first frame. The SDK's start is answered later (`run`).
    inkpass::ADManager& launch(bool debugView = false,
                               platform::LocalAdNetworkSettings network = {}) {
        quit();
        EXPECT_TRUE(platform::PlayerPrefs::open(dataDir));
        engine.emplace();
        ads.emplace(*engine, network);
        data = inkpass::DataManager::Instance();
        data->isDebugView = debugView;
        platform::GameObject& object = platform::GameObject::create("ADManager");
        auto& manager = object.addComponent<inkpass::ADManager>();
        manager.bannerTopOn = &object.addComponent<inkpass::BannerTopOn>();
        manager.interstitialTopOn = &object.addComponent<inkpass::InterstitialTopOn>();
        manager.videoTopOn = &object.addComponent<inkpass::VideoTopOn>();
        EXPECT_EQ(inkpass::ADManager::Instance(), &manager);
        engine->tick(kFrame);
        return manager;
    }
    /// Launches and lets the SDK start and the three first loads answer.
    inkpass::ADManager& launchStarted(platform::LocalAdNetworkSettings network = {}) {
        inkpass::ADManager& manager = launch(false, network);
        run(network.startLatencySeconds + network.loadLatencySeconds + 0.1);
        return manager;
    }
    void quit() {
        ads.reset();
        engine.reset();
        if (data) {
            data->Close();
            data.reset();
        }
        platform::PlayerPrefs::close();
    }

    /// Lets `seconds` pass frame by frame for the SDK's clock and the game alike.
    void run(double seconds) {
        for (long frame = std::lround(seconds / kFrame); frame > 0; --frame) {
            ads->advance(kFrameSeconds);
            engine->tick(kFrame);
        }
    }

    /// What the services received from here on.
    Journal take() {
        Journal taken = *journal;
        journal->clear();
        return taken;
    }
    std::vector<std::string> takeMessages() { return std::exchange(messages, {}); }
    std::vector<std::string> takeAdCalls() {
        adTimes.clear();
        adLines.clear();
        return std::exchange(adCalls, {});
    }
    [[nodiscard]] int countAdCalls(const std::string& call) const {
        return static_cast<int>(std::count(adCalls.begin(), adCalls.end(), call));
    }

    fs::path dataDir;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::optional<platform::Engine> engine;
    std::optional<testsupport::GameAds> ads;
    std::shared_ptr<inkpass::DataManager> data;
    std::vector<std::string> messages;
    std::vector<int> noRewardFor; // the request each GameMainWatchVideoNoReward ended
    std::vector<std::string> adCalls;
    std::vector<double> adTimes; // the SDK's clock at each ad call
    std::vector<platform::Trace::Fields> adLines;
    platform::Connection m_observer;
};

} // namespace adstest
