#pragma once

#include "framework/callback.h"
#include "framework/immortal.h"
#include "framework/message_event_type.h"
#include "framework/type_name.h"
#include "platform/core/trace.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace inkpass {

/// The one message table of all MsgCenter arities, and the checks around it. Every id holds
/// one chain of listeners of one signature; a listener or broadcast of another signature is a
/// programming error and throws. Main thread only.
class MessengerInternal {
public:
    MessengerInternal() = delete;

    class BroadcastException : public std::runtime_error {
    public:
        explicit BroadcastException(const std::string& msg) : std::runtime_error(msg) {}
    };
    class ListenerException : public std::runtime_error {
    public:
        explicit ListenerException(const std::string& msg) : std::runtime_error(msg) {}
    };

    /// The listeners of one id, in registration order, all of one signature.
    class ListenerChain {
    public:
        ListenerChain(std::type_index signature, std::string fullName, std::string shortName)
            : m_signature(signature), m_fullName(std::move(fullName)),
              m_shortName(std::move(shortName)) {}
        virtual ~ListenerChain() = default;
        ListenerChain(const ListenerChain&) = delete;
        ListenerChain& operator=(const ListenerChain&) = delete;

        [[nodiscard]] std::type_index signature() const { return m_signature; }
        [[nodiscard]] const std::string& fullName() const { return m_fullName; }
        [[nodiscard]] const std::string& shortName() const { return m_shortName; }
        [[nodiscard]] virtual bool empty() const = 0;

    private:
        std::type_index m_signature;
        std::string m_fullName;
        std::string m_shortName;
    };

    template <class... Args> class TypedChain final : public ListenerChain {
    public:
        using List = std::vector<Callback<Args...>>;

        TypedChain()
            : ListenerChain(typeid(Callback<Args...>), FullTypeName<Callback<Args...>>(),
                            SimpleTypeName<Callback<Args...>>()),
              m_listeners(std::make_shared<const List>()) {}

        [[nodiscard]] bool empty() const override { return m_listeners->empty(); }
        /// The list as it is now; later changes make a new list, so a broadcast that holds this
        /// one calls exactly the listeners present when it began.
        [[nodiscard]] std::shared_ptr<const List> snapshot() const { return m_listeners; }
        void replace(List listeners) {
            m_listeners = std::make_shared<const List>(std::move(listeners));
        }

    private:
        std::shared_ptr<const List> m_listeners;
    };

    /// An entry without a chain is an id that was announced but holds no listener.
    using EventTable = std::map<MessageEventType, std::unique_ptr<ListenerChain>>;

    [[nodiscard]] static EventTable& eventTable();

    static constexpr MessengerMode DEFAULT_MODE = MessengerMode::DONT_REQUIRE_LISTENER;

    /// Makes sure `eventType` has an entry; throws when its chain has another signature.
    template <class... Args>
    static void OnListenerAdding(MessageEventType eventType,
                                 const Callback<Args...>& listenerBeingAdded);
    /// The check before a removal; throws ListenerException.
    template <class... Args>
    static void OnListenerMoving(MessageEventType eventType,
                                 const Callback<Args...>& listenerBeingRemoved);
    /// Deletes the entry of `eventType` once it holds no listener.
    static void OnListenerRemoved(MessageEventType eventType);
    /// Throws BroadcastException for a required listener that is missing.
    static void OnBroadcasting(MessageEventType eventType, MessengerMode mode);
    [[nodiscard]] static BroadcastException CreateBroadcastSignatureException(MessageEventType);

    /// The no-argument broadcast's signature error (a plain error, not a BroadcastException).
    [[nodiscard]] static std::runtime_error CreatePlainBroadcastSignatureError(MessageEventType);
    /// Writes the broadcast's `msg` trace line.
    static void TraceBroadcast(MessageEventType eventType, platform::Trace::Fields args);
    /// One warning for a listener whose target object was destroyed.
    static void WarnDestroyedTarget(MessageEventType eventType);

private:
    [[noreturn]] static void ThrowAddMismatch(MessageEventType eventType,
                                              const ListenerChain& chain,
                                              const std::string& handlerFullName);
    [[noreturn]] static void ThrowRemoveMismatch(MessageEventType eventType,
                                                 const ListenerChain& chain,
                                                 const std::string& handlerShortName);
    [[noreturn]] static void ThrowNoEntry(MessageEventType eventType);
    [[noreturn]] static void ThrowNoChain(MessageEventType eventType);
};

template <class... Args>
void MessengerInternal::OnListenerAdding(MessageEventType eventType,
                                         const Callback<Args...>& listenerBeingAdded) {
    (void)listenerBeingAdded;
    auto& table = eventTable();
    auto it = table.find(eventType);
    if (it == table.end()) {
        table.emplace(eventType, nullptr);
        return;
    }
    const ListenerChain* chain = it->second.get();
    if (chain != nullptr && chain->signature() != std::type_index(typeid(Callback<Args...>))) {
        ThrowAddMismatch(eventType, *chain, FullTypeName<Callback<Args...>>());
    }
}

template <class... Args>
void MessengerInternal::OnListenerMoving(MessageEventType eventType,
                                         const Callback<Args...>& listenerBeingRemoved) {
    (void)listenerBeingRemoved;
    auto& table = eventTable();
    const auto it = table.find(eventType);
    if (it == table.end()) {
        ThrowNoEntry(eventType);
    }
    const ListenerChain* chain = it->second.get();
    if (chain == nullptr) {
        ThrowNoChain(eventType);
    }
    if (chain->signature() != std::type_index(typeid(Callback<Args...>))) {
        ThrowRemoveMismatch(eventType, *chain, SimpleTypeName<Callback<Args...>>());
    }
}

} // namespace inkpass
