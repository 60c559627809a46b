#pragma once

#include "platform/sdk/in_app_store.h"

#include <memory>

namespace platform {

class MainThreadDispatcher;

/// A StoreListener that copies each call and posts it to `dispatcher`, where `target` runs it
/// when the frame loop drains, in the order the store made the calls. Keeps `target` alive
/// while calls are queued.
[[nodiscard]] std::shared_ptr<StoreListener> onMainThread(std::shared_ptr<StoreListener> target,
                                                          MainThreadDispatcher& dispatcher);

} // namespace platform
