/*
 * Simulates an in-app store that sells the one product named in its settings. A request runs as a
 * delayed task on the executor; a purchase then puts up a sheet, and the player's tap on it closes
 * it and picks the answer. Answers reach the listener through `deliver`, called from executor
 * tasks. The mutex guards the listener, the sheet and the purchase counters, while the account is
 * used without it, from executor tasks alone. A purchase goes into the account before it is
 * reported, and `finishPurchase` then marks it as handled.
 */
#include "platform/sdk/local_store.h"

#include "platform/core/debug_log.h"
#include "platform/sdk/main_thread_dispatcher.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <utility>

namespace platform {

namespace {
constexpr const char* kAccountFileName = "local_store_account.json";
} // namespace

// The account's problems come back through `log` as warnings. The dispatcher is held by reference,
// so it must outlive the store.
LocalStore::LocalStore(LocalStoreSettings settings, std::filesystem::path accountFile,
                       std::unique_ptr<SdkExecutor> executor, MainThreadDispatcher& dispatcher)
    : m_settings(std::move(settings)), m_dispatcher(dispatcher),
      m_account(std::move(accountFile), [this](std::string line) { log(std::move(line), true); }),
      m_executor(std::move(executor)) {}

// Queued tasks capture `this`, so the executor goes while the mutex, listener and account they use
// still exist.
LocalStore::~LocalStore() {
    m_executor.reset();
}

// A path from the settings is used as given. Otherwise the file sits beside the data folder, not
// in it: "/games/one/data" gives "/games/one/local_store_account.json", so sibling data folders
// share one account.
std::filesystem::path LocalStore::accountPathFor(const LocalStoreSettings& settings,
                                                 const std::filesystem::path& dataDir) {
    if (!settings.accountFile.empty()) {
        return settings.accountFile;
    }
    std::error_code error;
    // Made absolute first, because a bare "data" has an empty parent path. The `error_code` form
    // reports failure without throwing, and the path is then used as it came.
    std::filesystem::path dir = std::filesystem::absolute(dataDir, error);
    if (error) {
        dir = dataDir;
    }
    // "/data/" names the same folder as "/data".
    if (!dir.has_filename()) {
        dir = dir.parent_path();
    }
    return dir.parent_path() / kAccountFileName;
}

void LocalStore::log(std::string line, bool warning) {
    // The closure owns the text, since it may run after this call has returned.
    auto write = [line = std::move(line), warning] {
        if (warning) {
            Debug::logWarning(line);
        } else {
            Debug::log(line);
        }
    };
    if (m_dispatcher.isMainThread()) {
        write();
    } else {
        m_dispatcher.post(std::move(write));
    }
}

std::shared_ptr<StoreListener> LocalStore::listener() const {
    const std::lock_guard lock(m_mutex);
    return m_listener;
}

// Works on a copied pointer with the mutex released, so the listener can call back into the store
// without deadlock and stays alive if it is replaced meanwhile. With no listener set, the callback
// is dropped.
template <class Call> void LocalStore::deliver(Call call) {
    const auto target = listener();
    if (!target) {
        return;
    }
    try {
        call(*target);
    } catch (const std::exception& error) {
        log(std::string("Store listener threw: ") + error.what(), true);
    } catch (...) {
        log("Store listener threw a non-standard exception", true);
    }
}

StoreProduct LocalStore::product() const {
    return StoreProduct{m_settings.productId, m_settings.title, m_settings.priceText};
}

void LocalStore::setListener(std::shared_ptr<StoreListener> listener) {
    {
        const std::lock_guard lock(m_mutex);
        m_listener = std::move(listener);
        // Clearing the listener schedules no replay; each non-null one set does.
        if (!m_listener) {
            return;
        }
    }
    // Purchases the last game did not finish (it was killed before it granted them, say).
    m_executor->post(m_settings.latencySeconds, [this] {
        for (const std::string& id : m_account.unfinished()) {
            deliver([&](StoreListener& l) { l.onPurchased(id); });
        }
    });
}

void LocalStore::queryProducts(const std::vector<std::string>& productIds) {
    m_executor->post(m_settings.latencySeconds, [this, productIds] {
        std::vector<StoreProduct> known;
        // Ids the store doesn't sell are left out, so the listener may get an empty list, but it
        // does get an answer.
        if (std::find(productIds.begin(), productIds.end(), m_settings.productId) !=
            productIds.end()) {
            known.push_back(product());
        }
        deliver([&](StoreListener& l) { l.onProducts(known); });
    });
}

void LocalStore::purchase(const std::string& productId) {
    bool busy = false;
    std::uint64_t request = 0;
    {
        const std::lock_guard lock(m_mutex);
        // `m_opening` covers the wait before the sheet appears, `m_sheet` the time it is up. Both
        // are clear once the player taps, so a new purchase may start before the last one is
        // answered.
        busy = m_opening || m_sheet.has_value();
        if (!busy) {
            m_opening = true;
            request = ++m_requests;
        }
    }
    if (busy) {
        // Posted even without a delay, so the refusal doesn't arrive inside the caller's own
        // `purchase` call.
        m_executor->post(0.0, [this, productId] {
            deliver([&](StoreListener& l) {
                l.onFailed(productId, "another purchase is in progress");
            });
        });
        return;
    }
    m_executor->post(m_settings.latencySeconds,
                     [this, productId, request] { openSheet(productId, request); });
}

// Each way out must clear `m_opening`, or every later purchase would be refused as busy.
void LocalStore::openSheet(const std::string& productId, std::uint64_t request) {
    if (productId != m_settings.productId) {
        {
            const std::lock_guard lock(m_mutex);
            m_opening = false;
        }
        deliver([&](StoreListener& l) {
            l.onFailed(productId, "the store sells no product \"" + productId + "\"");
        });
        return;
    }
    if (m_account.owns(productId)) {
        // Bought before (on this account, perhaps with another data folder): no charge again.
        {
            const std::lock_guard lock(m_mutex);
            m_opening = false;
        }
        deliver([&](StoreListener& l) { l.onPurchased(productId); });
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        // Cleared under the same lock that sets the sheet, so no other purchase can slip in
        // between.
        m_opening = false;
        if (request == m_requests) {
            m_sheet = product();
        }
    }
    // Nothing else is posted now, and a still screen must wake to draw the sheet.
    m_dispatcher.post([] {});
}

// Only the first tap gets the product id; a second finds no sheet and does nothing, so one sheet
// yields one answer.
bool LocalStore::closeSheet(std::string& productId) {
    const std::lock_guard lock(m_mutex);
    if (!m_sheet) {
        return false;
    }
    productId = m_sheet->id;
    m_sheet.reset();
    return true;
}

std::optional<StoreProduct> LocalStore::sheet() const {
    const std::lock_guard lock(m_mutex);
    return m_sheet;
}

bool LocalStore::isPurchaseScreenShown() const {
    const std::lock_guard lock(m_mutex);
    return m_sheet.has_value();
}

void LocalStore::tapBuy() {
    std::string productId;
    if (!closeSheet(productId)) {
        return;
    }
    PurchaseOutcome outcome = PurchaseOutcome::Purchased;
    {
        const std::lock_guard lock(m_mutex);
        // The outcome depends on how many Buy taps came before; Cancel and Restore don't advance
        // the count.
        outcome = m_settings.outcomeOf(m_buys++);
    }
    if (outcome == PurchaseOutcome::NeverAnswers) {
        log("Local store: this purchase is set never to be answered (localStore.outcome)", false);
        return;
    }
    m_executor->post(m_settings.latencySeconds,
                     [this, outcome, productId] { answer(outcome, productId); });
}

void LocalStore::tapCancel() {
    std::string productId;
    if (!closeSheet(productId)) {
        return;
    }
    m_executor->post(
        0.0, [this, productId] { deliver([&](StoreListener& l) { l.onCancelled(productId); }); });
}

// The purchase that opened the sheet gets no cancel or failure of its own; the listener hears only
// `onRestored`.
void LocalStore::tapRestore() {
    std::string productId;
    if (!closeSheet(productId)) {
        return;
    }
    m_executor->post(m_settings.latencySeconds, [this] { restore(); });
}

void LocalStore::answer(PurchaseOutcome outcome, const std::string& productId) {
    switch (outcome) {
    case PurchaseOutcome::Purchased:
        completePurchase(productId);
        return;
    case PurchaseOutcome::Cancelled:
        deliver([&](StoreListener& l) { l.onCancelled(productId); });
        return;
    case PurchaseOutcome::Failed:
        deliver([&](StoreListener& l) {
            l.onFailed(productId, "the payment was declined (local store setting)");
        });
        return;
    case PurchaseOutcome::Pending:
        deliver([&](StoreListener& l) { l.onPending(productId); });
        // A pending purchase is answered twice: `onPending` now, then `onPurchased` after
        // `pendingSeconds`, or `onFailed` if it can't be recorded.
        m_executor->post(m_settings.pendingSeconds,
                         [this, productId] { completePurchase(productId); });
        return;
    // `tapBuy` returns before posting this outcome, so the case only completes the switch.
    case PurchaseOutcome::NeverAnswers:
        return;
    }
}

void LocalStore::completePurchase(const std::string& productId) {
    // The record comes first: a purchase the account does not hold did not happen.
    if (!m_account.record(productId)) {
        deliver([&](StoreListener& l) {
            l.onFailed(productId, "the store could not record the purchase");
        });
        return;
    }
    deliver([&](StoreListener& l) { l.onPurchased(productId); });
}

void LocalStore::restorePurchases() {
    m_executor->post(m_settings.latencySeconds, [this] { restore(); });
}

void LocalStore::restore() {
    const auto owned = m_account.owned();
    deliver([&](StoreListener& l) { l.onRestored(owned); });
}

void LocalStore::finishPurchase(const std::string& productId) {
    // Posted so that the account is changed from an executor task, like its other uses.
    m_executor->post(0.0, [this, productId] { m_account.finish(productId); });
}

} // namespace platform
