#pragma once

#include <cstdint>
#include <string>

namespace platform {

/// The install-tracking service: registration and login, numbered events, ad impressions and
/// clicks and play time. Fire and forget, like GameAnalytics.
class InstallTracking {
public:
    virtual ~InstallTracking() = default;

    /// `appKey` is a credential: implementations never log or store it.
    virtual void init(const std::string& appKey, const std::string& channelId) = 0;
    /// This device's id as the service knows it; the same on every run.
    [[nodiscard]] virtual std::string deviceId() = 0;
    /// The service's "register" call (a keyword in C++, hence the longer name).
    virtual void registerAccount(const std::string& accountId) = 0;
    virtual void login(const std::string& accountId) = 0;
    virtual void event(const std::string& name) = 0;
    virtual void adShow(const std::string& adPlatform, const std::string& adId, bool success) = 0;
    virtual void adClick(const std::string& adPlatform, const std::string& adId) = 0;
    virtual void appDuration(std::int64_t seconds) = 0;
};

} // namespace platform
