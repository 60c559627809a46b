#pragma once

#include "platform/core/connection.h"
#include "platform/core/engine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

/// Listeners of one event. Delivery is in connection order; a listener may disconnect itself
/// or others while the signal is being emitted (those not yet called are skipped), and
/// listeners connected during an emission wait for the next one. Each listener is its own
/// callback: an exception ends it only and is logged with `context`.
template <class... Args> class Signal {
public:
    Signal() : m_core(std::make_shared<Core>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    Connection connect(std::function<void(Args...)> listener) {
        const std::uint64_t id = ++m_core->nextId;
        m_core->listeners.push_back({id, std::move(listener)});
        return Connection(m_core, id);
    }

    void emit(const Object* context, Args... args) {
        // The core stays alive even if a listener destroys whoever owns this signal.
        std::shared_ptr<Core> core = m_core;
        ++core->depth;
        const std::size_t count = core->listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (core->listeners[i].id == 0) {
                continue;
            }
            std::function<void(Args...)> call = core->listeners[i].call;
            Engine::guarded(context, [&] { call(args...); });
        }
        if (--core->depth == 0) {
            core->compact();
        }
    }

    [[nodiscard]] int listenerCount() const {
        int n = 0;
        for (const auto& l : m_core->listeners) {
            n += l.id != 0 ? 1 : 0;
        }
        return n;
    }
    void disconnectAll() {
        for (auto& l : m_core->listeners) {
            l.id = 0;
        }
        m_core->compact();
    }

private:
    struct Listener {
        std::uint64_t id; // 0 once disconnected
        std::function<void(Args...)> call;
    };
    struct Core final : detail::SignalCore {
        std::vector<Listener> listeners;
        std::uint64_t nextId = 0;
        int depth = 0;
        void disconnect(std::uint64_t id) override {
            for (auto& l : listeners) {
                if (l.id == id) {
                    l.id = 0;
                }
            }
            compact();
        }
        void compact() {
            if (depth > 0) {
                return; // an emission is walking the list; it compacts when it ends
            }
            std::erase_if(listeners, [](const Listener& l) { return l.id == 0; });
        }
    };

    std::shared_ptr<Core> m_core;
};

/// The public face of a signal: connect only (the owner emits).
template <class... Args> class Sink {
public:
    explicit Sink(Signal<Args...>& signal) : m_signal(&signal) {}
    Connection connect(std::function<void(Args...)> listener) {
        return m_signal->connect(std::move(listener));
    }
    [[nodiscard]] int listenerCount() const { return m_signal->listenerCount(); }

private:
    Signal<Args...>* m_signal;
};

} // namespace platform
