/*
 * Turns each analytics call into one JSON line in the events file and one trace line. The
 * reporting methods hold the mutex across both writes, so file and trace get the calls in the same
 * order. That mutex also guards the folder and the cached device id, which start and deviceId both
 * reach through deviceIdLocked.
 */
#include "platform/sdk/local_game_analytics.h"

#include "platform/core/debug_log.h"
#include "platform/core/trace.h"
#include "platform/sdk/secret_fingerprint.h"

#include <utility>

namespace platform {

LocalGameAnalytics::LocalGameAnalytics(std::filesystem::path dataDir)
    : m_folder(std::move(dataDir), "Game analytics") {}

// The caller must hold m_mutex: it is not recursive, so start comes here instead of calling
// deviceId. An empty m_deviceId means not loaded yet; later calls reuse the cached value.
const std::string& LocalGameAnalytics::deviceIdLocked() {
    if (m_deviceId.empty()) {
        m_deviceId = m_folder.loadOrCreateDeviceId(kDeviceIdFile);
    }
    return m_deviceId;
}

void LocalGameAnalytics::start(const std::string& appId, const std::string& channelId) {
    const std::lock_guard lock(m_mutex);
    if (appId.empty()) {
        // An empty id only warns; the start line is still written below.
        Debug::logWarning("Game analytics: no app id in the SDK settings; reports are kept "
                          "locally only");
    }
    Debug::log("Game analytics started (app id " + secretFingerprint(appId) + ", channel \"" +
               channelId + "\")");
    nlohmann::ordered_json line;
    line["time"] = SdkDataFolder::utcTimestamp();
    line["op"] = "start";
    line["channel"] = channelId;
    line["device"] = deviceIdLocked();
    m_folder.appendLine(kEventsFile, line);
    Trace::write("analytics", {{"op", "start"}, {"channel", channelId}});
}

std::string LocalGameAnalytics::deviceId() {
    const std::lock_guard lock(m_mutex);
    return deviceIdLocked();
}

void LocalGameAnalytics::setAccount(const std::string& accountId) {
    const std::lock_guard lock(m_mutex);
    nlohmann::ordered_json line;
    line["time"] = SdkDataFolder::utcTimestamp();
    line["op"] = "account";
    line["account"] = accountId;
    m_folder.appendLine(kEventsFile, line);
    Trace::write("analytics", {{"op", "account"}, {"account", accountId}});
}

void LocalGameAnalytics::onEvent(const std::string& name, const EventData& data) {
    const std::lock_guard lock(m_mutex);
    // Converted once, so the file line and the trace line carry the same data.
    const auto dictionary = data.toJson();
    nlohmann::ordered_json line;
    line["time"] = SdkDataFolder::utcTimestamp();
    line["op"] = "event";
    line["name"] = name;
    line["data"] = dictionary;
    m_folder.appendLine(kEventsFile, line);
    Trace::Fields fields;
    fields["op"] = "event";
    fields["name"] = name;
    fields["data"] = dictionary;
    Trace::write("analytics", fields);
}

} // namespace platform
