/*
 * Moves ad SDK callbacks from whichever thread makes them to the thread that drains the
 * dispatcher. An onMainThread overload wraps the caller's listener in the forwarder for its
 * interface. Each callback on that forwarder packs its arguments into a small function, and
 * Forwarder::forward posts it together with a shared pointer to the real listener. The SDK's call
 * returns without waiting, so the listener runs later and cannot answer the SDK through it. The
 * dispatcher is held by reference and must outlive the forwarders.
 */
#include "platform/sdk/main_thread_ad_listeners.h"

#include "platform/sdk/main_thread_dispatcher.h"

#include <string>
#include <utility>

namespace platform {
namespace {

/// Posts `call(target)` with copies of everything it needs.
template <class Target> class Forwarder {
public:
    // Takes a non-null target, because forward's queued call dereferences it unchecked; wrap
    // filters out null before construction.
    Forwarder(std::shared_ptr<Target> target, MainThreadDispatcher& dispatcher)
        : m_target(std::move(target)), m_dispatcher(dispatcher) {}

protected:
    // The posted function captures its own shared pointer and not `this`, so it still works if the
    // forwarder is destroyed before the drain. `call` must be copyable, as std::function requires,
    // and callable when const, since the enclosing lambda is not mutable.
    template <class Call> void forward(Call call) {
        m_dispatcher.post([target = m_target, call = std::move(call)] { call(*target); });
    }

private:
    // Shared with the queued calls, so the listener may be destroyed on whichever thread drops the
    // last reference.
    std::shared_ptr<Target> m_target;
    MainThreadDispatcher& m_dispatcher;
};

// Forwarder is a private base: callers see only the listener interface, while the inherited
// constructor stays public for make_shared.
class StartForwarder final : public AdStartListener, Forwarder<AdStartListener> {
public:
    using Forwarder::Forwarder;
    void onStartSucceeded() override {
        forward([](AdStartListener& l) { l.onStartSucceeded(); });
    }
    void onStartFailed(const std::string& message) override {
        // Captured by value, since the reference may be gone by the time the main thread runs the
        // call. The other forwarders copy their ids, infos and errors for the same reason.
        forward([message](AdStartListener& l) { l.onStartFailed(message); });
    }
};

// Banner callbacks all go through the same queue, so onLoaded followed by onClicked before a drain
// reach the listener in that order during that drain.
class BannerForwarder final : public BannerAdListener, Forwarder<BannerAdListener> {
public:
    using Forwarder::Forwarder;
    void onLoaded(const std::string& id) override {
        forward([id](BannerAdListener& l) { l.onLoaded(id); });
    }
    void onLoadFailed(const std::string& id, const AdError& error) override {
        forward([id, error](BannerAdListener& l) { l.onLoadFailed(id, error); });
    }
    void onImpression(const std::string& id, const AdCallbackInfo& info) override {
        forward([id, info](BannerAdListener& l) { l.onImpression(id, info); });
    }
    void onClicked(const std::string& id, const AdCallbackInfo& info) override {
        forward([id, info](BannerAdListener& l) { l.onClicked(id, info); });
    }
    void onAutoRefreshed(const std::string& id, const AdCallbackInfo& info) override {
        forward([id, info](BannerAdListener& l) { l.onAutoRefreshed(id, info); });
    }
    void onAutoRefreshFailed(const std::string& id, const AdError& error) override {
        forward([id, error](BannerAdListener& l) { l.onAutoRefreshFailed(id, error); });
    }
    void onClosed(const std::string& id) override {
        forward([id](BannerAdListener& l) { l.onClosed(id); });
    }
    void onCloseButtonTapped(const std::string& id, const AdCallbackInfo& info) override {
        forward([id, info](BannerAdListener& l) { l.onCloseButtonTapped(id, info); });
    }
};

// The interstitial counterpart. A new callback in the interface needs an override here that
// captures its arguments by value; capturing by reference would compile but dangle.
class InterstitialForwarder final : public InterstitialAdListener,
                                    Forwarder<InterstitialAdListener> {
public:
    using Forwarder::Forwarder;
    void onLoaded(const std::string& id) override {
        forward([id](InterstitialAdListener& l) { l.onLoaded(id); });
    }
    void onLoadFailed(const std::string& id, const AdError& error) override {
        forward([id, error](InterstitialAdListener& l) { l.onLoadFailed(id, error); });
    }
    void onShown(const std::string& id, const AdCallbackInfo& info) override {
        forward([id, info](InterstitialAdListener& l) { l.onShown(id, info); });
    }
    void onClicked(const std::string& id, const AdCallbackInfo& info) override {
        forward([id, info](InterstitialAdListener& l) { l.onClicked(id, info); });
    }
    void onClosed(const std::string& id, const AdCallbackInfo& info) override {
        forward([id, info](InterstitialAdListener& l) { l.onClosed(id, info); });
    }
    void onShowFailed(const std::string& id) override {
        forward([id](InterstitialAdListener& l) { l.onShowFailed(id); });
    }
    void onVideoStarted(const std::string& id, const AdCallbackInfo& info) override {
        forward([id, info](InterstitialAdListener& l) { l.onVideoStarted(id, info); });
    }
    void onVideoEnded(const std::string& id, const AdCallbackInfo& info) override {
        forward([id, info](InterstitialAdListener& l) { l.onVideoEnded(id, info); });
    }
    void onVideoFailed(const std::string& id, const AdError& error) override {
        forward([id, error](InterstitialAdListener& l) { l.onVideoFailed(id, error); });
    }
};

// The rewarded-video counterpart. Closing and rewarding are posted as separate calls and are
// neither merged nor reordered, so the listener sees them in the order the SDK reported them.
class RewardedVideoForwarder final : public RewardedVideoAdListener,
                                     Forwarder<RewardedVideoAdListener> {
public:
    using Forwarder::Forwarder;
    void onLoaded(const std::string& id) override {
        forward([id](RewardedVideoAdListener& l) { l.onLoaded(id); });
    }
    void onLoadFailed(const std::string& id, const AdError& error) override {
        forward([id, error](RewardedVideoAdListener& l) { l.onLoadFailed(id, error); });
    }
    void onPlayStarted(const std::string& id, const AdCallbackInfo& info) override {
        forward([id, info](RewardedVideoAdListener& l) { l.onPlayStarted(id, info); });
    }
    void onPlayEnded(const std::string& id, const AdCallbackInfo& info) override {
        forward([id, info](RewardedVideoAdListener& l) { l.onPlayEnded(id, info); });
    }
    void onPlayFailed(const std::string& id, const AdError& error) override {
        forward([id, error](RewardedVideoAdListener& l) { l.onPlayFailed(id, error); });
    }
    // `rewarded` travels with the id and info, so the listener gets the value as it was at the
    // time of the callback.
    void onClosed(const std::string& id, bool rewarded, const AdCallbackInfo& info) override {
        forward(
            [id, rewarded, info](RewardedVideoAdListener& l) { l.onClosed(id, rewarded, info); });
    }
    void onClicked(const std::string& id, const AdCallbackInfo& info) override {
        forward([id, info](RewardedVideoAdListener& l) { l.onClicked(id, info); });
    }
    void onRewarded(const std::string& id, const AdCallbackInfo& info) override {
        forward([id, info](RewardedVideoAdListener& l) { l.onRewarded(id, info); });
    }
};

// Target is deduced from the pointer, while Wrapper has to be named by the caller. The result is
// returned as the plain interface type.
template <class Wrapper, class Target>
std::shared_ptr<Target> wrap(std::shared_ptr<Target> target, MainThreadDispatcher& dispatcher) {
    // No listener stays no listener. A wrapper around null would look valid to the SDK and then
    // dereference null in the drain.
    if (!target) {
        return nullptr;
    }
    return std::make_shared<Wrapper>(std::move(target), dispatcher);
}

} // namespace

// The overload is chosen by listener type. Wrapping an already wrapped listener on the same
// dispatcher posts twice, so the call arrives one drain later.
std::shared_ptr<AdStartListener> onMainThread(std::shared_ptr<AdStartListener> target,
                                              MainThreadDispatcher& dispatcher) {
    return wrap<StartForwarder>(std::move(target), dispatcher);
}
std::shared_ptr<BannerAdListener> onMainThread(std::shared_ptr<BannerAdListener> target,
                                               MainThreadDispatcher& dispatcher) {
    return wrap<BannerForwarder>(std::move(target), dispatcher);
}
std::shared_ptr<InterstitialAdListener> onMainThread(std::shared_ptr<InterstitialAdListener> target,
                                                     MainThreadDispatcher& dispatcher) {
    return wrap<InterstitialForwarder>(std::move(target), dispatcher);
}
std::shared_ptr<RewardedVideoAdListener>
onMainThread(std::shared_ptr<RewardedVideoAdListener> target, MainThreadDispatcher& dispatcher) {
    return wrap<RewardedVideoForwarder>(std::move(target), dispatcher);
}

} // namespace platform
