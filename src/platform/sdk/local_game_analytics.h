#pragma once

#include "platform/sdk/game_analytics.h"
#include "platform/sdk/sdk_data_folder.h"

#include <filesystem>
#include <mutex>
#include <string>

namespace platform {

/// The desktop game-analytics service: every report becomes one JSON line in
/// `analytics.jsonl` of the data folder (time stamp and the call's fields) and one `analytics`
/// trace line; the device id lives in `analytics_device_id`. Safe to call from any thread.
class LocalGameAnalytics final : public GameAnalytics {
public:
    static constexpr const char* kEventsFile = "analytics.jsonl";
    static constexpr const char* kDeviceIdFile = "analytics_device_id";

    explicit LocalGameAnalytics(std::filesystem::path dataDir);

    void start(const std::string& appId, const std::string& channelId) override;
    [[nodiscard]] std::string deviceId() override;
    void setAccount(const std::string& accountId) override;
    void onEvent(const std::string& name, const EventData& data) override;

    [[nodiscard]] const SdkDataFolder& folder() const { return m_folder; }

private:
    const std::string& deviceIdLocked();

    std::mutex m_mutex;
    SdkDataFolder m_folder;
    std::string m_deviceId;
};

} // namespace platform
