#pragma once

#include "platform/sdk/ad_listeners.h"

#include <memory>

namespace platform {

class MainThreadDispatcher;

// Wrappers that hand every SDK callback over to the main thread: each call is copied and
// posted to `dispatcher`, and `target` runs it when the frame loop drains, in the order the
// SDK made the calls. The wrapper keeps `target` alive while calls are queued.

[[nodiscard]] std::shared_ptr<AdStartListener> onMainThread(std::shared_ptr<AdStartListener> target,
                                                            MainThreadDispatcher& dispatcher);
[[nodiscard]] std::shared_ptr<BannerAdListener>
onMainThread(std::shared_ptr<BannerAdListener> target, MainThreadDispatcher& dispatcher);
[[nodiscard]] std::shared_ptr<InterstitialAdListener>
onMainThread(std::shared_ptr<InterstitialAdListener> target, MainThreadDispatcher& dispatcher);
[[nodiscard]] std::shared_ptr<RewardedVideoAdListener>
onMainThread(std::shared_ptr<RewardedVideoAdListener> target, MainThreadDispatcher& dispatcher);

} // namespace platform
