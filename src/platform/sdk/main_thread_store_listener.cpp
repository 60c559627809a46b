/*
 * Wraps a store listener so that its callbacks run where the dispatcher drains. Each override
 * packs its arguments into a closure, forward() posts it, and the target receives the call at a
 * later drain, in posting order.
 */
#include "platform/sdk/main_thread_store_listener.h"

#include "platform/sdk/main_thread_dispatcher.h"

#include <string>
#include <utility>

namespace platform {
namespace {

class StoreForwarder final : public StoreListener {
public:
    StoreForwarder(std::shared_ptr<StoreListener> target, MainThreadDispatcher& dispatcher)
        : m_target(std::move(target)), m_dispatcher(dispatcher) {}

    void onProducts(const std::vector<StoreProduct>& products) override {
        // Captured by value here and below: the caller's references may be gone by the time the
        // call runs.
        forward([products](StoreListener& l) { l.onProducts(products); });
    }
    void onPurchased(const std::string& id) override {
        forward([id](StoreListener& l) { l.onPurchased(id); });
    }
    void onPending(const std::string& id) override {
        forward([id](StoreListener& l) { l.onPending(id); });
    }
    void onCancelled(const std::string& id) override {
        forward([id](StoreListener& l) { l.onCancelled(id); });
    }
    void onFailed(const std::string& id, const std::string& reason) override {
        forward([id, reason](StoreListener& l) { l.onFailed(id, reason); });
    }
    void onRestored(const std::vector<std::string>& ids) override {
        forward([ids](StoreListener& l) { l.onRestored(ids); });
    }
    void onRestoreFailed(const std::string& reason) override {
        forward([reason](StoreListener& l) { l.onRestoreFailed(reason); });
    }

private:
    template <class Call> void forward(Call call) {
        // Holds its own share of the target and not `this`, so a queued call still works after the
        // forwarder is destroyed.
        m_dispatcher.post([target = m_target, call = std::move(call)] { call(*target); });
    }

    std::shared_ptr<StoreListener> m_target;
    // Not owned: the dispatcher must outlive the forwarder's last callback.
    MainThreadDispatcher& m_dispatcher;
};

} // namespace

std::shared_ptr<StoreListener> onMainThread(std::shared_ptr<StoreListener> target,
                                            MainThreadDispatcher& dispatcher) {
    // No target gives no wrapper, since forward() dereferences the target without a check.
    if (!target) {
        return nullptr;
    }
    return std::make_shared<StoreForwarder>(std::move(target), dispatcher);
}

} // namespace platform
