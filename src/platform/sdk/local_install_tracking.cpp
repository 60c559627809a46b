/*
 * Records install-tracking calls, each as a JSON line in the events file and a trace line. The
 * public reporting methods lock the mutex, build one set of fields for the file and another for
 * the trace, and pass both to record, which does the writing. The lock covers the whole call, so
 * lines from different threads do not mix and the cached device id is loaded once.
 */
#include "platform/sdk/local_install_tracking.h"

#include "platform/core/debug_log.h"
#include "platform/core/trace.h"
#include "platform/sdk/secret_fingerprint.h"

#include <utility>

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

// Wraps the array under one key: adClick("p", "a") traces {"args": ["p", "a"]}, while its file
// line names each value.
Json argsOf(Json args) {
    return Json{{"args", std::move(args)}};
}

} // namespace

LocalInstallTracking::LocalInstallTracking(std::filesystem::path dataDir)
    : m_folder(std::move(dataDir), "Install tracking") {}

// Requires m_mutex to be held. The id is read or made on first use, then served from m_deviceId.
const std::string& LocalInstallTracking::deviceIdLocked() {
    if (m_deviceId.empty()) {
        m_deviceId = m_folder.loadOrCreateDeviceId(kDeviceIdFile);
    }
    return m_deviceId;
}

// Requires m_mutex to be held and takes no lock itself, since its callers already own it. For
// login("u1") the file gets time, op "login" and account "u1"; the trace gets op "login" and args
// ["u1"].
void LocalInstallTracking::record(const char* op, const Json& fields, const Json& traceFields) {
    Json line;
    line["time"] = SdkDataFolder::utcTimestamp();
    line["op"] = op;
    // ordered_json keeps insertion order, so these keys follow time and op. A field with either of
    // those names would overwrite it.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        line[it.key()] = it.value();
    }
    m_folder.appendLine(kEventsFile, line);
    Trace::Fields trace;
    trace["op"] = op;
    for (auto it = traceFields.begin(); it != traceFields.end(); ++it) {
        trace[it.key()] = it.value();
    }
    Trace::write("tracking", trace);
}

void LocalInstallTracking::init(const std::string& appKey, const std::string& channelId) {
    const std::lock_guard lock(m_mutex);
    if (appKey.empty()) {
        Debug::logWarning("Install tracking: no app key in the SDK settings; reports are kept "
                          "locally only");
    }
    Debug::log("Install tracking started (app key " + secretFingerprint(appKey) + ", channel \"" +
               channelId + "\")");
    const std::string& device = deviceIdLocked();
    // The device id goes into the file line only; the trace arguments hold just the channel.
    record("init", Json{{"channel", channelId}, {"device", device}},
           argsOf(Json::array({channelId})));
}

std::string LocalInstallTracking::deviceId() {
    const std::lock_guard lock(m_mutex);
    return deviceIdLocked();
}

void LocalInstallTracking::registerAccount(const std::string& accountId) {
    const std::lock_guard lock(m_mutex);
    record("register", Json{{"account", accountId}}, argsOf(Json::array({accountId})));
}

void LocalInstallTracking::login(const std::string& accountId) {
    const std::lock_guard lock(m_mutex);
    record("login", Json{{"account", accountId}}, argsOf(Json::array({accountId})));
}

void LocalInstallTracking::event(const std::string& name) {
    const std::lock_guard lock(m_mutex);
    record("event", Json{{"name", name}}, Json{{"name", name}});
}

void LocalInstallTracking::adShow(const std::string& adPlatform, const std::string& adId,
                                  bool success) {
    const std::lock_guard lock(m_mutex);
    record("ad_show", Json{{"platform", adPlatform}, {"ad", adId}, {"success", success}},
           argsOf(Json::array({adPlatform, adId, success})));
}

void LocalInstallTracking::adClick(const std::string& adPlatform, const std::string& adId) {
    const std::lock_guard lock(m_mutex);
    record("ad_click", Json{{"platform", adPlatform}, {"ad", adId}},
           argsOf(Json::array({adPlatform, adId})));
}

void LocalInstallTracking::appDuration(std::int64_t seconds) {
    const std::lock_guard lock(m_mutex);
    record("duration", Json{{"seconds", seconds}}, argsOf(Json::array({seconds})));
}

} // namespace platform
