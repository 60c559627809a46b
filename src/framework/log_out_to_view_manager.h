#pragma once

#include "framework/singleton_behaviour.h"
#include "platform/core/ref.h"

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

class LogToView;

/// The one switch of the on-screen log panel, which the scene gives it as `logOut`. On a
/// desktop, F12 flips it for the run; showing the panel that way also starts the data
/// manager's collection of its lines.
class LogOutToViewManager : public SingletonBehaviour<LogOutToViewManager> {
public:
    bool isOutLogUI = false;
    platform::Ref<LogToView> logOut;

    [[nodiscard]] bool IsOutLogUI() const { return isOutLogUI; }
    /// Stores the flag and hands it to the panel, when there is one.
    void IsOutLogUI(bool value);

    void start() override;
    void update() override;
};

/// Scene-file fields of LogOutToViewManager: isOutLogUI, logOut.
void registerLogOutToViewManager(platform::ComponentRegistry& registry);

} // namespace inkpass
