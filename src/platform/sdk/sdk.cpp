#include "platform/sdk/sdk.h"

#include "platform/core/application.h"
#include "platform/sdk/local_game_analytics.h"
#include "platform/sdk/local_install_tracking.h"

#include <mutex>
#include <utility>

namespace platform {
namespace {

struct Services {
    std::mutex mutex;
    std::unique_ptr<GameAnalytics> analytics;
    std::unique_ptr<InstallTracking> tracking;
};

Services& services() {
    static Services s;
    return s;
}

} // namespace

GameAnalytics& Sdk::analytics() {
    auto& s = services();
    const std::lock_guard lock(s.mutex);
    if (!s.analytics) {
        s.analytics = std::make_unique<LocalGameAnalytics>(Application::persistentDataPath());
    }
    return *s.analytics;
}

InstallTracking& Sdk::tracking() {
    auto& s = services();
    const std::lock_guard lock(s.mutex);
    if (!s.tracking) {
        s.tracking = std::make_unique<LocalInstallTracking>(Application::persistentDataPath());
    }
    return *s.tracking;
}

void Sdk::setAnalytics(std::unique_ptr<GameAnalytics> analytics) {
    auto& s = services();
    const std::lock_guard lock(s.mutex);
    s.analytics = std::move(analytics);
}

void Sdk::setTracking(std::unique_ptr<InstallTracking> tracking) {
    auto& s = services();
    const std::lock_guard lock(s.mutex);
    s.tracking = std::move(tracking);
}

void Sdk::reset() {
    auto& s = services();
    const std::lock_guard lock(s.mutex);
    s.analytics.reset();
    s.tracking.reset();
}

} // namespace platform
