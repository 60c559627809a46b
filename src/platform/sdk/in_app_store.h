#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

/// What the store sells, as its catalogue describes it to the player.
struct StoreProduct {
    std::string id;
    std::string title;
    std::string price; ///< the price as the store shows it, currency included ("$1.99")
};

/// The answers of an in-app store, later than the call, on the store's own thread (wrap with
/// `onMainThread`, main_thread_store_listener.h). Each purchase request gets exactly one of
/// purchased, pending (then purchased or failed, later), cancelled or failed, unless the store
/// never answers; a purchased product is delivered again at the next `setListener` until the
/// game has called `finishPurchase` for it.
class StoreListener {
public:
    virtual ~StoreListener() = default;
    /// Answers `queryProducts`: the products the store knows among those asked for.
    virtual void onProducts(const std::vector<StoreProduct>& products) = 0;
    /// The player owns `productId` now: grant it, then call `finishPurchase`.
    virtual void onPurchased(const std::string& productId) = 0;
    /// The payment waits for the player or the bank (a cash payment, a parent's approval).
    virtual void onPending(const std::string& productId) = 0;
    virtual void onCancelled(const std::string& productId) = 0;
    virtual void onFailed(const std::string& productId, const std::string& reason) = 0;
    /// Answers `restorePurchases` (or the store's own restore link): every product the
    /// player's account owns, possibly none.
    virtual void onRestored(const std::vector<std::string>& productIds) = 0;
    virtual void onRestoreFailed(const std::string& reason) = 0;
};

/// An in-app store: the game's purchases go through this seam, so a platform's billing library
/// replaces the local store without the game changing. Calls return at once.
class InAppStore {
public:
    virtual ~InAppStore() = default;

    /// Held (shared) until replaced; null drops it. Unfinished purchases are delivered to a new
    /// listener again.
    virtual void setListener(std::shared_ptr<StoreListener> listener) = 0;
    virtual void queryProducts(const std::vector<std::string>& productIds) = 0;
    /// Starts the store's purchase flow for `productId` (its own screen, where the player buys
    /// or cancels).
    virtual void purchase(const std::string& productId) = 0;
    virtual void restorePurchases() = 0;
    /// The game has granted `productId`: the store stops delivering it.
    virtual void finishPurchase(const std::string& productId) = 0;
    /// The store's own purchase screen is up and the player is deciding (any thread); a game
    /// that waits for an answer does not count that time against the store.
    [[nodiscard]] virtual bool isPurchaseScreenShown() const = 0;
};

} // namespace platform
