#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// How the local store answers a tap on Buy, to drive every branch of the game's purchase.
enum class PurchaseOutcome {
    Purchased,
    Cancelled,    ///< as if the player backed out on a later page of the payment
    Failed,       ///< the payment is declined
    Pending,      ///< pending first, purchased `pendingSeconds` later
    NeverAnswers, ///< the sheet closes and nothing is ever reported
};

[[nodiscard]] std::optional<PurchaseOutcome> purchaseOutcomeFromName(std::string_view name);
[[nodiscard]] const char* purchaseOutcomeName(PurchaseOutcome outcome);

/// The local store's behaviour and catalogue (the "localStore" section of the SDK settings).
struct LocalStoreSettings {
    /// The one product it sells.
    std::string productId = "remove_ads";
    std::string title = "Remove ads";
    std::string priceText = "$1.99";
    /// Seconds between a call and its answer (the sheet opening, a result, a restore).
    double latencySeconds = 0.3;
    /// A pending payment completes this long after it was reported pending.
    double pendingSeconds = 3.0;
    /// The answer to the first tap on Buy, the second…; the last one repeats.
    std::vector<PurchaseOutcome> outcomes{PurchaseOutcome::Purchased};
    /// The store account's record of purchases: kept apart from the game's data folder, so a
    /// fresh data folder can restore them. Empty: `local_store_account.json` in the folder that
    /// holds the data folder.
    std::string accountFile;

    /// The outcome of Buy tap number `index` (from 0).
    [[nodiscard]] PurchaseOutcome outcomeOf(std::size_t index) const;
};

} // namespace platform
