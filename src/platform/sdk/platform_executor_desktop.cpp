/*
 * Supplies the desktop executor, giving each caller its own worker-thread instance.
 */
#include "platform/sdk/platform_executor.h"

#include "platform/sdk/worker_thread_executor.h"

namespace platform {

std::unique_ptr<SdkExecutor> makePlatformExecutor() {
    return std::make_unique<WorkerThreadExecutor>();
}

} // namespace platform
