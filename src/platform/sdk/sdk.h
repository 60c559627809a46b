#pragma once

#include "platform/sdk/ad_mediation.h"
#include "platform/sdk/game_analytics.h"
#include "platform/sdk/in_app_store.h"
#include "platform/sdk/install_tracking.h"

#include <memory>

namespace platform {

class LocalAdNetwork;
class LocalStore;

/// Where the game reaches the outside services. Each starts as the local implementation over
/// the data folder (`Application::persistentDataPath()` when first used); tests and phone
/// builds install their own. A returned reference stays valid until the next `set…` or
/// `reset` of that service, so call the accessor each time instead of keeping it.
class Sdk {
public:
    [[nodiscard]] static GameAnalytics& analytics();
    [[nodiscard]] static InstallTracking& tracking();
    /// The ad-mediation SDK; by default the local ad network with `SdkSettings::current()`,
    /// the platform's executor (a worker thread on desktop) and `MainThreadDispatcher::shared()`.
    [[nodiscard]] static AdMediation& ads();
    /// The ad-mediation SDK if one is installed or made, else null (never makes one: for
    /// teardown, which must not start a network).
    [[nodiscard]] static std::shared_ptr<AdMediation> adsInForce();
    /// The local ad network when it is the one in force (the overlays draw it), else null.
    [[nodiscard]] static std::shared_ptr<LocalAdNetwork> localAdNetwork();
    /// The in-app store; by default the local store with `SdkSettings::current()`, its account
    /// beside the data folder, the platform's executor and `MainThreadDispatcher::shared()`.
    [[nodiscard]] static InAppStore& store();
    /// The local store when it is the one in force (its sheet is drawn over the game), else null.
    [[nodiscard]] static std::shared_ptr<LocalStore> localStore();

    /// Replaces the service (null: the local implementation again, made on next use).
    static void setAnalytics(std::unique_ptr<GameAnalytics> analytics);
    static void setTracking(std::unique_ptr<InstallTracking> tracking);
    /// Shared, since the overlay draws the same network.
    static void setAds(std::shared_ptr<AdMediation> ads);
    static void setStore(std::shared_ptr<InAppStore> store);
    /// Drops every installed service, so the next use makes the local ones anew (after the
    /// data folder changed, say).
    static void reset();
};

} // namespace platform
