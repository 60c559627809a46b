/*
 * Maps purchase outcomes to and from their setting names through one table, and picks the outcome
 * for a given tap.
 */
#include "platform/sdk/local_store_settings.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform {
namespace {

// Names match exactly, case included. A value without a row here would be named "purchased" by the
// fallback in purchaseOutcomeName().
constexpr std::array<std::pair<PurchaseOutcome, const char*>, 5> kNames = {{
    {PurchaseOutcome::Purchased, "purchased"},
    {PurchaseOutcome::Cancelled, "cancelled"},
    {PurchaseOutcome::Failed, "failed"},
    {PurchaseOutcome::Pending, "pending"},
    {PurchaseOutcome::NeverAnswers, "never_answers"},
}};

} // namespace

std::optional<PurchaseOutcome> purchaseOutcomeFromName(std::string_view name) {
    for (const auto& [outcome, text] : kNames) {
        if (name == text) {
            return outcome;
        }
    }
    return std::nullopt;
}

const char* purchaseOutcomeName(PurchaseOutcome outcome) {
    for (const auto& [value, text] : kNames) {
        if (value == outcome) {
            return text;
        }
    }
    return "purchased";
}

PurchaseOutcome LocalStoreSettings::outcomeOf(std::size_t index) const {
    if (outcomes.empty()) {
        return PurchaseOutcome::Purchased;
    }
    // With {Failed, Purchased}, index 0 gives Failed, and 1 and 5 both give Purchased. The empty
    // case has returned above, as size() - 1 would wrap around.
    return outcomes[std::min(index, outcomes.size() - 1)];
}

} // namespace platform
