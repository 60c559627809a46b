#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/sdk/in_app_store.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

class DataManager;
class HudNote;

/// The game's side of the in-app store: sells the removal of ads. The remove-ads button asks
/// it to buy (one request at a time); the store's answers arrive on the main thread. A purchase
/// or a restore that grants the product stores the entitlement (`removeads`, committed at once),
/// tells the ad layer (GameAdsRemoved) and lets the store finish the purchase; a cancel or a
/// failure changes nothing and says so on the HUD note. A request the store leaves unanswered
/// for `answerSeconds` (not counting the time its own purchase screen is up) ends like a
/// failure; a purchase that arrives later is granted all the same.
///
/// Every answer writes a `purchase` trace line, and every request that ends one game-analytics
/// event "purchase" with its outcome.
class Shop final : public platform::Behaviour {
public:
    static constexpr const char* kObjectName = "Shop";
    static constexpr const char* kRemoveAdsProduct = "remove_ads";
    static constexpr float kAnswerSeconds = 15.0F;
    /// Taps closer together than this count as one.
    static constexpr float kTapSeconds = 0.5F;

    enum class Step {
        Idle,    ///< nothing asked
        Asking,  ///< a purchase request waits for the store's answer
        Pending, ///< the store said the payment is pending
        Owned,   ///< ads are removed
    };

    /// Forwards the store's answers to the Shop it was made for; answers that come after that
    /// Shop is gone are dropped with a warning.
    class Listener final : public platform::StoreListener {
    public:
        explicit Listener(platform::Ref<Shop> shop) : m_shop(shop) {}
        void onProducts(const std::vector<platform::StoreProduct>& products) override;
        void onPurchased(const std::string& id) override;
        void onPending(const std::string& id) override;
        void onCancelled(const std::string& id) override;
        void onFailed(const std::string& id, const std::string& reason) override;
        void onRestored(const std::vector<std::string>& ids) override;
        void onRestoreFailed(const std::string& reason) override;

    private:
        [[nodiscard]] Shop* live(const char* answer) const;
        platform::Ref<Shop> m_shop;
    };

    std::string productId = kRemoveAdsProduct;
    float answerSeconds = kAnswerSeconds;
    /// Where the outcome is said (set in the scene; without it only the log says it).
    platform::Ref<HudNote> note;
    std::shared_ptr<DataManager> dmg;

    void start() override;
    void update() override;
    void onDestroy() override;

    /// The remove-ads button: asks the store to sell the removal. False when the tap starts
    /// nothing (owned already, a request under way, a tap just before).
    bool BuyRemoveAds();
    /// Asks the store for what the player's account owns.
    void RestorePurchases();
    [[nodiscard]] Step step() const { return m_step; }
    [[nodiscard]] bool IsOwned() const { return m_step == Step::Owned; }

    // The store's answers (main thread).
    void Purchased(const std::string& id);
    void PurchasePending(const std::string& id);
    void PurchaseCancelled(const std::string& id);
    void PurchaseFailed(const std::string& id, const std::string& reason);
    void Restored(const std::vector<std::string>& ids);
    void RestoreFailed(const std::string& reason);

private:
    void grant(const char* outcome);
    /// The request (if one waits) ends: the note, the analytics event, back to Idle.
    void endRequest(const char* outcome, const std::string& line);
    void say(const std::string& line);
    void trace(const char* op, const std::string& product, const std::string& reason = {});
    void report(const char* outcome);
    [[nodiscard]] bool waiting() const { return m_step == Step::Asking || m_step == Step::Pending; }
    DataManager& data();

    Step m_step = Step::Idle;
    float m_unanswered = 0.0F; // seconds the current request has waited for the store
    float m_sinceTap = kTapSeconds;
    bool m_restoring = false;
    std::shared_ptr<platform::StoreListener> m_listener;
};

/// Scene-file fields of Shop: productId, answerSeconds, note.
void registerShop(platform::ComponentRegistry& registry);

} // namespace inkpass
