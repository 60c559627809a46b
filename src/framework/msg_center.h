#pragma once

#include "framework/callback.h"
#include "framework/message_event_type.h"
#include "framework/messenger_internal.h"
#include "framework/type_name.h"
#include "platform/core/trace.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace inkpass {
namespace detail {

/// A broadcast argument as it appears in the trace: numbers, bools and text as themselves,
/// enumerations as their value, anything else as its type name.
template <class T> platform::Trace::Fields TraceArgument(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool> || std::is_arithmetic_v<V>) {
        return value;
    } else if constexpr (std::is_enum_v<V>) {
        return static_cast<std::underlying_type_t<V>>(value);
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        return "<" + FullTypeName<V>() + ">";
    }
}

} // namespace detail

/// Typed messages by id, with zero to six arguments: `MsgCenter<>` for none, `MsgCenter<int>`
/// for one int, and so on. All arities share MessengerInternal's one table, and each id carries
/// one signature at a time: adding, removing or broadcasting with another throws (see
/// MessengerInternal). Listeners run in registration order; additions and removals made during
/// a broadcast take effect from the next one. Main thread only.
template <class... Args> class MsgCenter {
    static_assert(sizeof...(Args) <= 6, "a message carries at most six arguments");

public:
    using Handler = Callback<Args...>;

    MsgCenter() = delete;

    [[nodiscard]] static MessengerInternal::EventTable& eventTable() {
        return MessengerInternal::eventTable();
    }

    /// Appends `handler` to the chain of `eventType` (a second registration of the same one
    /// makes it run twice).
    static void AddListener(MessageEventType eventType, Handler handler) {
        MessengerInternal::OnListenerAdding(eventType, handler);
        auto& entry = eventTable()[eventType];
        if (entry == nullptr) {
            entry = std::make_unique<Chain>();
        }
        auto& chain = static_cast<Chain&>(*entry);
        typename Chain::List listeners = *chain.snapshot();
        listeners.push_back(std::move(handler));
        chain.replace(std::move(listeners));
    }

    /// Removes the last registration equal to `handler`; none equal leaves the chain as it is.
    static void RemoveListener(MessageEventType eventType, const Handler& handler) {
        MessengerInternal::OnListenerMoving(eventType, handler);
        auto& chain = static_cast<Chain&>(*eventTable().at(eventType));
        typename Chain::List listeners = *chain.snapshot();
        for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
            if (*it == handler) {
                listeners.erase(std::next(it).base());
                chain.replace(std::move(listeners));
                break;
            }
        }
        MessengerInternal::OnListenerRemoved(eventType);
    }

    static void Broadcast(MessageEventType eventType, Args... args) {
        Broadcast(eventType, std::move(args)..., MessengerInternal::DEFAULT_MODE);
    }

    /// Calls every listener of `eventType` with the arguments. An error raised by a listener
    /// ends the broadcast and reaches the caller.
    static void Broadcast(MessageEventType eventType, Args... args, MessengerMode mode) {
        MessengerInternal::TraceBroadcast(
            eventType, platform::Trace::Fields::array(
                           {detail::TraceArgument(static_cast<const Args&>(args))...}));
        MessengerInternal::OnBroadcasting(eventType, mode);
        auto& table = eventTable();
        const auto it = table.find(eventType);
        if (it == table.end()) {
            return;
        }
        const MessengerInternal::ListenerChain* entry = it->second.get();
        if (entry == nullptr || entry->signature() != std::type_index(typeid(Handler))) {
            if constexpr (sizeof...(Args) == 0) {
                throw MessengerInternal::CreatePlainBroadcastSignatureError(eventType);
            } else {
                throw MessengerInternal::CreateBroadcastSignatureException(eventType);
            }
        }
        const auto listeners = static_cast<const Chain*>(entry)->snapshot();
        for (const Handler& listener : *listeners) {
            if (listener.targetDestroyed()) {
                MessengerInternal::WarnDestroyedTarget(eventType);
                continue;
            }
            listener(args...);
        }
    }

private:
    using Chain = MessengerInternal::TypedChain<Args...>;
};

} // namespace inkpass
