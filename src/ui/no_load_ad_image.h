#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/signal.h"

namespace platform {
class Button;
}

namespace inkpass {

/// The no-ad notice: its OK button closes it (silently) and counts as player activity.
class NoLoadADImage : public platform::Behaviour {
public:
    platform::Ref<platform::Button> btnOK;

    void start() override;
    void onDestroy() override;
    void onClickOK();

    void setBtnOK(platform::Ref<platform::Button> value) { btnOK = value; }

private:
    platform::Connection m_ok;
};

} // namespace inkpass
