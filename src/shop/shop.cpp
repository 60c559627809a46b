/*
 * Runs the purchase and restore of a single product as a small state machine driven by the store's
 * answers. A tap or a restore call starts a request, update times it, and the listener passes
 * answers back to the matching handler. Success goes through grant, while cancels, failures, empty
 * restores and timeouts go through endRequest. The step and the restoring flag together tell
 * whether an answer was asked for, but a delivered purchase of the product is granted whatever
 * they say.
 */
#include "shop/shop.h"

#include "data/data_manager.h"
#include "framework/log.h"
#include "framework/msg_center.h"
#include "platform/core/debug_log.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "platform/registry/component_registry.h"
#include "platform/sdk/event_data.h"
#include "platform/sdk/main_thread_dispatcher.h"
#include "platform/sdk/main_thread_store_listener.h"
#include "platform/sdk/sdk.h"
#include "ui/hud_note.h"

#include <algorithm>

namespace inkpass {

using platform::Sdk;

namespace {

constexpr const char* kOwnedLine = "Ads removed - thank you!";
constexpr const char* kAlreadyOwnedLine = "Ads are already removed";
constexpr const char* kCancelledLine = "Purchase cancelled - nothing was charged";
constexpr const char* kPendingLine = "Payment pending - the ads go once it clears";
constexpr const char* kNoAnswerLine = "The store did not answer - please try again later";
constexpr const char* kNothingRestoredLine = "Nothing to restore on this store account";

} // namespace

// The listener is shared with the store and can outlive its Shop, so each forwarded answer
// resolves the Ref here first; `answer` only names it in the warning.
Shop* Shop::Listener::live(const char* answer) const {
    Shop* shop = m_shop.get();
    if (shop == nullptr) {
        platform::Debug::logWarning(std::string("Store answer ") + answer +
                                    " arrived after its Shop was destroyed; dropped");
    }
    return shop;
}

void Shop::Listener::onProducts(const std::vector<platform::StoreProduct>& /*products*/) {
    // The sheet shows the store's own title and price; the game shows none of its own.
}
void Shop::Listener::onPurchased(const std::string& id) {
    if (Shop* shop = live("purchased")) {
        shop->Purchased(id);
    }
}
void Shop::Listener::onPending(const std::string& id) {
    if (Shop* shop = live("pending")) {
        shop->PurchasePending(id);
    }
}
void Shop::Listener::onCancelled(const std::string& id) {
    if (Shop* shop = live("cancelled")) {
        shop->PurchaseCancelled(id);
    }
}
void Shop::Listener::onFailed(const std::string& id, const std::string& reason) {
    if (Shop* shop = live("failed")) {
        shop->PurchaseFailed(id, reason);
    }
}
void Shop::Listener::onRestored(const std::vector<std::string>& ids) {
    if (Shop* shop = live("restored")) {
        shop->Restored(ids);
    }
}
void Shop::Listener::onRestoreFailed(const std::string& reason) {
    if (Shop* shop = live("restore failed")) {
        shop->RestoreFailed(reason);
    }
}

DataManager& Shop::data() {
    if (!dmg) {
        dmg = DataManager::Instance();
    }
    return *dmg;
}

void Shop::start() {
    // Set before the listener is installed, so a purchase delivered again finds the Owned step and
    // is finished without a second announcement.
    if (data().IsRemoveAds()) {
        m_step = Step::Owned;
    }
    // The listener is this Shop's: a purchase the last run did not finish arrives here too.
    m_listener = platform::onMainThread(std::make_shared<Listener>(this),
                                        platform::MainThreadDispatcher::shared());
    Sdk::store().setListener(m_listener);
}

void Shop::onDestroy() {
    // Only a Shop that installed a listener clears the store's, so one destroyed before start
    // leaves the store's listener alone.
    if (m_listener) {
        m_listener.reset();
        Sdk::store().setListener(nullptr);
    }
}

void Shop::update() {
    const float dt = platform::Time::deltaTime();
    // Counted before the early return below, since the tap spacing has to advance even when no
    // request is running.
    m_sinceTap += dt;
    // Pending is not timed: once the store has reported a pending payment, the step waits without
    // a deadline.
    if (m_step != Step::Asking && !m_restoring) {
        return;
    }
    if (Sdk::store().isPurchaseScreenShown()) {
        return; // the player is deciding, not the store
    }
    m_unanswered += dt;
    if (m_unanswered < answerSeconds) {
        // Asks to be woken when the remaining time is up: with a 15 s limit and 4 s waited, that
        // is 11 s from now.
        platform::Time::wakeAfter(answerSeconds - m_unanswered);
        return;
    }
    const std::string reason =
        "no answer from the store in " + std::to_string(static_cast<int>(answerSeconds)) + " s";
    trace("failed", m_restoring ? std::string() : productId, reason);
    // endRequest resets the step but not this flag; left set, it would keep the timer running and
    // block later requests.
    m_restoring = false;
    endRequest("no_answer", kNoAnswerLine);
}

bool Shop::BuyRemoveAds() {
    // m_sinceTap starts at kTapSeconds, so the first tap counts at once. A tap refused here does
    // not restart the interval, while one that gets past it does, even if the step then refuses
    // it.
    if (m_sinceTap < kTapSeconds) {
        return false;
    }
    m_sinceTap = 0.0F;
    switch (m_step) {
    case Step::Owned:
        return false;
    case Step::Asking:
        return false;
    case Step::Pending:
        say(kPendingLine);
        return false;
    case Step::Idle:
        break;
    }
    if (m_restoring) {
        return false;
    }
    // The step and timer are set before the store is called, so an answer given during the call
    // would already find the request waiting.
    m_step = Step::Asking;
    m_unanswered = 0.0F;
    trace("request", productId);
    Sdk::store().purchase(productId);
    return true;
}

void Shop::RestorePurchases() {
    if (m_restoring || m_step == Step::Asking) {
        return;
    }
    m_restoring = true;
    m_unanswered = 0.0F;
    Sdk::store().restorePurchases();
}

void Shop::Purchased(const std::string& id) {
    trace("purchased", id);
    // Not finishing an unknown product leaves the purchase open with the store; the step does not
    // change either.
    if (id != productId) {
        Log::W("Shop: the store delivered \"" + id +
               "\", which this game does not sell; left "
               "unfinished");
        return;
    }
    grant("purchased");
}

void Shop::grant(const char* outcome) {
    // A repeat delivery still has to be finished with the store, but skips the broadcast, the
    // analytics event and the note.
    if (m_step == Step::Owned) {
        Sdk::store().finishPurchase(productId);
        return; // a purchase delivered again: granted before
    }
    // Stored and committed first: the store finishes the purchase only once it is kept.
    data().SetRemoveAds();
    // Set before the broadcast, so a handler that asks IsOwned during it gets true.
    m_step = Step::Owned;
    m_restoring = false;
    MsgCenter<>::Broadcast(MessageEventType::GameAdsRemoved);
    Sdk::store().finishPurchase(productId);
    report(outcome);
    say(kOwnedLine);
}

void Shop::PurchasePending(const std::string& id) {
    trace("pending", id);
    // Only a request still being asked can become pending; after a timeout the step is Idle, and
    // the answer is traced but changes nothing.
    if (m_step == Step::Asking && id == productId) {
        m_step = Step::Pending;
        say(kPendingLine);
    }
}

void Shop::PurchaseCancelled(const std::string& id) {
    trace("cancelled", id);
    // A cancel that arrives after the timeout finds the step back at Idle and stops here, so one
    // request does not report two outcomes.
    if (id != productId || !waiting()) {
        Log::W("Shop: a cancel of \"" + id + "\" came while no purchase waited; nothing changes");
        return;
    }
    endRequest("cancelled", kCancelledLine);
}

void Shop::PurchaseFailed(const std::string& id, const std::string& reason) {
    trace("failed", id, reason);
    if (id != productId || !waiting()) {
        Log::W("Shop: a failure of \"" + id + "\" came while no purchase waited (" + reason +
               "); nothing changes");
        return;
    }
    endRequest("failed", "Purchase failed: " + reason);
}

void Shop::Restored(const std::vector<std::string>& ids) {
    const bool owned = std::find(ids.begin(), ids.end(), productId) != ids.end();
    trace("restored", owned ? productId : std::string());
    // Read before the flag is cleared, because it decides below whether an empty result is
    // announced. A list nobody asked for that lacks the product leaves only a trace line.
    const bool asked = m_restoring || m_step == Step::Asking;
    m_restoring = false;
    if (owned) {
        if (m_step == Step::Owned) {
            say(kAlreadyOwnedLine);
        } else {
            // Grants even when no restore was asked for, since the store's list is enough to show
            // the product is owned.
            grant("restored");
        }
        return;
    }
    if (asked) {
        endRequest("nothing_restored", kNothingRestoredLine);
    }
}

void Shop::RestoreFailed(const std::string& reason) {
    trace("failed", std::string(), reason);
    const bool asked = m_restoring || m_step == Step::Asking;
    m_restoring = false;
    if (asked) {
        endRequest("restore_failed", "Restore failed: " + reason);
    }
}

void Shop::endRequest(const char* outcome, const std::string& line) {
    // Owned is left as it is, so a failed or empty restore never takes back a removal already
    // granted.
    if (m_step == Step::Asking || m_step == Step::Pending) {
        m_step = Step::Idle;
    }
    m_unanswered = 0.0F;
    report(outcome);
    say(line);
}

void Shop::say(const std::string& line) {
    Log::I("Shop: " + line);
    if (note) {
        note->Show(line);
    }
}

void Shop::trace(const char* op, const std::string& product, const std::string& reason) {
    if (!platform::Trace::enabled()) {
        return;
    }
    platform::Trace::Fields fields;
    fields["op"] = op;
    if (product.empty()) {
        fields["product"] = nullptr; // a restore that found nothing, or a restore's failure
    } else {
        fields["product"] = product;
    }
    // The reason field is left out when empty, unlike product, which is written as null.
    if (!reason.empty()) {
        fields["reason"] = reason;
    }
    platform::Trace::write("purchase", fields);
}

void Shop::report(const char* outcome) {
    // The product sent is the configured productId, for restores as well as purchases.
    Sdk::analytics().onEvent("purchase",
                             platform::EventData{{"product", productId}, {"outcome", outcome}});
}

void registerShop(platform::ComponentRegistry& registry) {
    registry.add<Shop>("Shop")
        .field("productId", &Shop::productId)
        .field("answerSeconds", &Shop::answerSeconds)
        .field("note", &Shop::note);
}

} // namespace inkpass
