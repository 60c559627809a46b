#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace platform {

namespace detail {

/// What a Connection disconnects from: a signal, the engine's frame hooks, a log or trace.
class SignalCore {
public:
    virtual ~SignalCore() = default;
    virtual void disconnect(std::uint64_t id) = 0;
};

} // namespace detail

/// A listener's place on a signal. Move-only; releasing it (destruction, reassignment)
/// disconnects the listener, and outliving the signal is harmless.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SignalCore> core, std::uint64_t id)
        : m_core(std::move(core)), m_id(id) {}
    Connection(Connection&& other) noexcept
        : m_core(std::move(other.m_core)), m_id(std::exchange(other.m_id, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            disconnect();
            m_core = std::move(other.m_core);
            m_id = std::exchange(other.m_id, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { disconnect(); }

    void disconnect() {
        if (auto core = m_core.lock()) {
            core->disconnect(m_id);
        }
        m_core.reset();
        m_id = 0;
    }
    /// Leaves the listener connected for the signal's whole life.
    void release() {
        m_core.reset();
        m_id = 0;
    }
    [[nodiscard]] bool connected() const { return !m_core.expired() && m_id != 0; }

private:
    std::weak_ptr<detail::SignalCore> m_core;
    std::uint64_t m_id = 0;
};

} // namespace platform
