#pragma once

#include "framework/singleton_behaviour.h"
#include "platform/core/ref.h"

namespace inkpass {

class LogToView;

/// The one switch of the on-screen log panel, which the scene gives it as `logOut`.
class LogOutToViewManager : public SingletonBehaviour<LogOutToViewManager> {
public:
    bool isOutLogUI = false;
    platform::Ref<LogToView> logOut;

    [[nodiscard]] bool IsOutLogUI() const { return isOutLogUI; }
    /// Stores the flag and hands it to the panel, when there is one.
    void IsOutLogUI(bool value);

    void start() override;

    void setIsOutLogUI(bool value) { isOutLogUI = value; }
    void setLogOut(platform::Ref<LogToView> value) { logOut = value; }
};

} // namespace inkpass
