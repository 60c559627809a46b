#pragma once

#include "platform/core/ref.h"
#include "platform/sdk/main_thread_ad_listeners.h"
#include "platform/sdk/main_thread_dispatcher.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {
struct AdCallbackInfo;
}

namespace inkpass {

class ADManager;

// What the three ad placements and their listeners share: where their lines go and how they
// read the SDK's callback info.

/// The engine's plain debug console, where the placements write their SDK traffic.
void AdConsole(const std::string& line);
/// The console, then the on-screen log queue.
void AdConsoleAndQueue(const std::string& line);
/// The game's debug log, then the on-screen log queue.
void AdDebugAndQueue(const std::string& line);
/// The on-screen log queue only.
void AdQueue(const std::string& line);

/// "True" or "False", as the placements write flags.
[[nodiscard]] const char* AdFlagText(bool value);
/// The ad platform of a callback: the network id in decimal.
[[nodiscard]] std::string AdPlatformOf(const platform::AdCallbackInfo& info);

/// The ADManager a listener was bound to, or null (with a warning naming `event`) once it is
/// gone: the SDK may still report after the scene that held it went away.
[[nodiscard]] ADManager* LiveAdManager(const platform::Ref<ADManager>& admg,
                                       std::string_view event);

} // namespace inkpass
