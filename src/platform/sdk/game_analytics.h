#pragma once

#include "platform/sdk/event_data.h"

#include <string>

namespace platform {

/// The game-analytics service: named events with a small dictionary, reported against an
/// account. Fire and forget: no call returns a result or waits on the service.
class GameAnalytics {
public:
    virtual ~GameAnalytics() = default;

    /// Starts the service for the account `appId`; `channelId` tells builds apart. The app id
    /// is a credential: implementations never log or store it.
    virtual void start(const std::string& appId, const std::string& channelId) = 0;
    /// This device's id as the service knows it; the same on every run.
    [[nodiscard]] virtual std::string deviceId() = 0;
    virtual void setAccount(const std::string& accountId) = 0;
    virtual void onEvent(const std::string& name, const EventData& data) = 0;
};

} // namespace platform
