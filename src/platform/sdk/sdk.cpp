/*
 * Holds one process-wide set of service objects and hands them out, making the local
 * implementation when a service is asked for and its slot is empty. The accessors and setters
 * share one mutex, so two threads asking at once get the same object. The ad and store slots are
 * held twice, by interface and by local type, and both pointers change under one lock. Objects
 * taken out of those two slots are released after the mutex is.
 */
#include "platform/sdk/sdk.h"

#include "platform/core/application.h"
#include "platform/sdk/local_ad_network.h"
#include "platform/sdk/local_game_analytics.h"
#include "platform/sdk/local_install_tracking.h"
#include "platform/sdk/local_store.h"
#include "platform/sdk/main_thread_dispatcher.h"
#include "platform/sdk/platform_executor.h"
#include "platform/sdk/sdk_settings.h"

#include <mutex>
#include <utility>

namespace platform {
namespace {

struct Services {
    std::mutex mutex;
    std::unique_ptr<GameAnalytics> analytics;
    std::unique_ptr<InstallTracking> tracking;
    std::shared_ptr<AdMediation> ads;
    std::shared_ptr<LocalAdNetwork> localAds; // the same object as `ads` when it is local
    std::shared_ptr<InAppStore> store;
    std::shared_ptr<LocalStore> localStore; // the same object as `store` when it is local
};

Services& services() {
    // The local ad network posts to the shared dispatcher until it is destroyed, so the
    // dispatcher must be made first (and so destroyed last).
    (void)MainThreadDispatcher::shared();
    static Services s;
    return s;
}

} // namespace

GameAnalytics& Sdk::analytics() {
    auto& s = services();
    const std::lock_guard lock(s.mutex);
    if (!s.analytics) {
        s.analytics = std::make_unique<LocalGameAnalytics>(Application::persistentDataPath());
    }
    return *s.analytics;
}

InstallTracking& Sdk::tracking() {
    auto& s = services();
    const std::lock_guard lock(s.mutex);
    if (!s.tracking) {
        s.tracking = std::make_unique<LocalInstallTracking>(Application::persistentDataPath());
    }
    return *s.tracking;
}

AdMediation& Sdk::ads() {
    auto& s = services();
    const std::lock_guard lock(s.mutex);
    if (!s.ads) {
        // Built with the mutex held, so that a second thread waits instead of making another
        // network; the constructor must not call back into Sdk, as the mutex is not recursive.
        s.localAds = std::make_shared<LocalAdNetwork>(SdkSettings::current().localAds,
                                                      makePlatformExecutor(),
                                                      MainThreadDispatcher::shared());
        s.ads = s.localAds;
    }
    return *s.ads;
}

// Calls ads() first so that a default network exists, and before locking, because ads() takes the
// same mutex.
std::shared_ptr<LocalAdNetwork> Sdk::localAdNetwork() {
    (void)ads();
    auto& s = services();
    const std::lock_guard lock(s.mutex);
    return s.localAds;
}

std::shared_ptr<AdMediation> Sdk::adsInForce() {
    auto& s = services();
    const std::lock_guard lock(s.mutex);
    // The pointer shares ownership, so the network outlives a setAds made while the caller still
    // uses it.
    return s.ads;
}

InAppStore& Sdk::store() {
    auto& s = services();
    const std::lock_guard lock(s.mutex);
    if (!s.store) {
        // One copy serves both arguments, so the store and its account path come from the same
        // settings.
        const LocalStoreSettings settings = SdkSettings::current().localStore;
        s.localStore = std::make_shared<LocalStore>(
            settings, LocalStore::accountPathFor(settings, Application::persistentDataPath()),
            makePlatformExecutor(), MainThreadDispatcher::shared());
        s.store = s.localStore;
    }
    return *s.store;
}

std::shared_ptr<LocalStore> Sdk::localStore() {
    (void)store();
    auto& s = services();
    const std::lock_guard lock(s.mutex);
    return s.localStore;
}

void Sdk::setStore(std::shared_ptr<InAppStore> store) {
    auto& s = services();
    std::shared_ptr<InAppStore> old;
    {
        const std::lock_guard lock(s.mutex);
        old = std::exchange(s.store, std::move(store));
        // Null when the new store is of another type, so localStore() does not hand out a store
        // that was replaced.
        s.localStore = std::dynamic_pointer_cast<LocalStore>(s.store);
    }
    old.reset(); // outside the lock, as in setAds
}

void Sdk::setAds(std::shared_ptr<AdMediation> ads) {
    auto& s = services();
    std::shared_ptr<AdMediation> old;
    {
        const std::lock_guard lock(s.mutex);
        old = std::exchange(s.ads, std::move(ads));
        s.localAds = std::dynamic_pointer_cast<LocalAdNetwork>(s.ads);
    }
    // Destroyed outside the lock: the old network joins its thread, whose listeners may be
    // calling in here.
    old.reset();
}

void Sdk::setAnalytics(std::unique_ptr<GameAnalytics> analytics) {
    auto& s = services();
    const std::lock_guard lock(s.mutex);
    // The old object is destroyed here with the mutex held, so its destructor must not call back
    // into Sdk.
    s.analytics = std::move(analytics);
}

void Sdk::setTracking(std::unique_ptr<InstallTracking> tracking) {
    auto& s = services();
    const std::lock_guard lock(s.mutex);
    s.tracking = std::move(tracking);
}

void Sdk::reset() {
    auto& s = services();
    std::unique_ptr<GameAnalytics> analytics;
    std::unique_ptr<InstallTracking> tracking;
    std::shared_ptr<AdMediation> ads;
    std::shared_ptr<InAppStore> store;
    {
        const std::lock_guard lock(s.mutex);
        analytics = std::move(s.analytics);
        tracking = std::move(s.tracking);
        ads = std::move(s.ads);
        // Not the last reference: the local `ads` still holds the network, so it is not destroyed
        // under the lock.
        s.localAds.reset();
        store = std::move(s.store);
        s.localStore.reset();
    }
    ads.reset(); // outside the lock, as in setAds
    store.reset();
}

} // namespace platform
