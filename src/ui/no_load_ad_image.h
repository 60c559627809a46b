#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/signal.h"

namespace platform {
class ComponentRegistry;
class Button;
} // namespace platform

namespace inkpass {

/// The no-ad notice: its OK button closes it (silently) and counts as player activity.
class NoLoadADImage : public platform::Behaviour {
public:
    platform::Ref<platform::Button> btnOK;

    void start() override;
    void onDestroy() override;
    void onClickOK();

private:
    platform::Connection m_ok;
};

/// Scene-file fields of NoLoadADImage: btnOK.
void registerNoLoadADImage(platform::ComponentRegistry& registry);

} // namespace inkpass
