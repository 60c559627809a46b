/*
 * Supplies the web executor, giving each caller its own browser-timer instance.
 */
#include "platform/sdk/platform_executor.h"

#include "platform/sdk/browser_timer_executor.h"

namespace platform {

std::unique_ptr<SdkExecutor> makePlatformExecutor() {
    return std::make_unique<BrowserTimerExecutor>();
}

} // namespace platform
