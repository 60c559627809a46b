#pragma once

#include "platform/sdk/sdk_executor.h"

#include <memory>

namespace platform {

/// Where the local SDKs run their own side on this platform: a worker thread on desktop, the
/// browser's timers on the web (the page has one thread).
[[nodiscard]] std::unique_ptr<SdkExecutor> makePlatformExecutor();

} // namespace platform
