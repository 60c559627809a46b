#pragma once

#include "platform/sdk/in_app_store.h"
#include "platform/sdk/local_store_account.h"
#include "platform/sdk/local_store_settings.h"
#include "platform/sdk/sdk_executor.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

class MainThreadDispatcher;

/// The desktop in-app store: sells the one product of its settings through a sheet drawn over
/// the game (LocalStoreOverlay), answers a tap on Buy with the outcome its settings give that
/// request, and keeps what the player bought in an account file outside the game's data folder
/// (LocalStoreAccount), from which "Restore purchases" answers. Every listener call comes from
/// its executor's thread after `latencySeconds`, as a real store's would; its log lines go to
/// the main thread through `dispatcher`. The executor is destroyed first, so no task outlives
/// the store; `dispatcher` must outlive it.
class LocalStore final : public InAppStore {
public:
    LocalStore(LocalStoreSettings settings, std::filesystem::path accountFile,
               std::unique_ptr<SdkExecutor> executor, MainThreadDispatcher& dispatcher);
    ~LocalStore() override;
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    /// Where the account of `settings` lives for a game whose data folder is `dataDir`: the
    /// settings' file, else `local_store_account.json` in the folder that holds `dataDir`.
    [[nodiscard]] static std::filesystem::path accountPathFor(const LocalStoreSettings& settings,
                                                              const std::filesystem::path& dataDir);

    void setListener(std::shared_ptr<StoreListener> listener) override;
    void queryProducts(const std::vector<std::string>& productIds) override;
    void purchase(const std::string& productId) override;
    void restorePurchases() override;
    void finishPurchase(const std::string& productId) override;
    [[nodiscard]] bool isPurchaseScreenShown() const override;

    // What the sheet draws and what the player does on it (main thread).

    /// The purchase sheet, while it is up.
    [[nodiscard]] std::optional<StoreProduct> sheet() const;
    /// Buy: the sheet closes and the request gets its outcome from the settings.
    void tapBuy();
    void tapCancel();
    /// The sheet's "Restore purchases" link: the sheet closes and the account's products are
    /// reported restored, which answers the request.
    void tapRestore();

    [[nodiscard]] const LocalStoreSettings& settings() const { return m_settings; }
    [[nodiscard]] const std::filesystem::path& accountFile() const { return m_account.file(); }

private:
    [[nodiscard]] StoreProduct product() const;
    void openSheet(const std::string& productId, std::uint64_t request);
    void answer(PurchaseOutcome outcome, const std::string& productId);
    void completePurchase(const std::string& productId);
    void restore();
    /// Closes the sheet; false when none was up.
    bool closeSheet(std::string& productId);
    [[nodiscard]] std::shared_ptr<StoreListener> listener() const;
    /// Runs `call` with the listener, if any; an exception from it is logged.
    template <class Call> void deliver(Call call);
    void log(std::string line, bool warning);

    const LocalStoreSettings m_settings;
    MainThreadDispatcher& m_dispatcher;

    mutable std::mutex m_mutex;
    std::shared_ptr<StoreListener> m_listener;
    LocalStoreAccount m_account; // used on the executor's thread only
    std::optional<StoreProduct> m_sheet;
    bool m_opening = false;       // a purchase is waiting for its sheet
    std::uint64_t m_requests = 0; // purchase requests so far
    std::size_t m_buys = 0;       // taps on Buy so far: which outcome is next

    // Last: destroyed first, so no task runs on a half-destroyed store.
    std::unique_ptr<SdkExecutor> m_executor;
};

} // namespace platform
