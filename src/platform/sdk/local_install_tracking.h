#pragma once

#include "platform/sdk/install_tracking.h"
#include "platform/sdk/sdk_data_folder.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <mutex>
#include <string>

namespace platform {

/// The desktop install-tracking service: every report becomes one JSON line in
/// `tracking.jsonl` of the data folder and one `tracking` trace line; the device id lives in
/// `tracking_device_id`. Safe to call from any thread.
class LocalInstallTracking final : public InstallTracking {
public:
    static constexpr const char* kEventsFile = "tracking.jsonl";
    static constexpr const char* kDeviceIdFile = "tracking_device_id";

    explicit LocalInstallTracking(std::filesystem::path dataDir);

    void init(const std::string& appKey, const std::string& channelId) override;
    [[nodiscard]] std::string deviceId() override;
    void registerAccount(const std::string& accountId) override;
    void login(const std::string& accountId) override;
    void event(const std::string& name) override;
    void adShow(const std::string& adPlatform, const std::string& adId, bool success) override;
    void adClick(const std::string& adPlatform, const std::string& adId) override;
    void appDuration(std::int64_t seconds) override;

    [[nodiscard]] const SdkDataFolder& folder() const { return m_folder; }

private:
    const std::string& deviceIdLocked();
    /// Writes the file line (`fields` after the time stamp and `op`) and the trace line, whose
    /// fields are `name` for events and `args` (the call's arguments) for the rest.
    void record(const char* op, const nlohmann::ordered_json& fields,
                const nlohmann::ordered_json& traceFields);

    std::mutex m_mutex;
    SdkDataFolder m_folder;
    std::string m_deviceId;
};

} // namespace platform
