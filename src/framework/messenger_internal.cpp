/*
 * Holds the table from message id to listener chain, with the checks and error texts around it.
 * OnListenerAdding can leave an entry without a chain, OnListenerMoving checks an entry before a
 * removal, and OnListenerRemoved then clears it away if nothing is left. The templates in the
 * header call the Throw functions here, so the message building is not repeated for each
 * signature.
 */
#include "framework/messenger_internal.h"

#include "platform/core/debug_log.h"

namespace inkpass {

MessengerInternal::EventTable& MessengerInternal::eventTable() {
    // Never destroyed: listeners may still be removed by teardown code that runs at exit.
    static Immortal<EventTable> table;
    return table.get();
}

// An id that was announced but never got a chain is erased too; an id without an entry is left
// alone.
void MessengerInternal::OnListenerRemoved(MessageEventType eventType) {
    auto& table = eventTable();
    const auto it = table.find(eventType);
    if (it != table.end() && (it->second == nullptr || it->second->empty())) {
        table.erase(it);
    }
}

void MessengerInternal::OnBroadcasting(MessageEventType eventType, MessengerMode mode) {
    // Tests for an entry, not for listeners inside it, so it relies on OnListenerRemoved having
    // deleted entries that became empty.
    if (mode == MessengerMode::REQUIRE_LISTENER && !eventTable().contains(eventType)) {
        throw BroadcastException(platform::Debug::format("正在广播消息{0}，但找不到监听函数。",
                                                         {MessageEventTypeText(eventType)}));
    }
}

// Only builds the exception; throwing it is left to the caller.
MessengerInternal::BroadcastException
MessengerInternal::CreateBroadcastSignatureException(MessageEventType eventType) {
    return BroadcastException(platform::Debug::format(
        "广播消息{0}，但监听函数的类型与广播消息类型不同。", {MessageEventTypeText(eventType)}));
}

// A handler for BroadcastException does not catch this one, since it is the base type.
std::runtime_error
MessengerInternal::CreatePlainBroadcastSignatureError(MessageEventType eventType) {
    return std::runtime_error(platform::Debug::format("广播事件错误：事件{0}对应委托具有不同的类型",
                                                      {MessageEventTypeText(eventType)}));
}

// Records the id both as number and as text, for example 60004 and "GameMainPassLevel".
void MessengerInternal::TraceBroadcast(MessageEventType eventType, platform::Trace::Fields args) {
    platform::Trace::Fields fields;
    fields["id"] = static_cast<std::int32_t>(eventType);
    fields["name"] = MessageEventTypeText(eventType);
    fields["args"] = std::move(args);
    platform::Trace::write("msg", fields);
}

void MessengerInternal::WarnDestroyedTarget(MessageEventType eventType) {
    platform::Debug::logWarning("MsgCenter: a listener of " + MessageEventTypeText(eventType) +
                                " belongs to a destroyed object; it was skipped");
}

// Throws a plain runtime_error, so a handler for ListenerException catches failed removals but not
// this.
void MessengerInternal::ThrowAddMismatch(MessageEventType eventType, const ListenerChain& chain,
                                         const std::string& handlerFullName) {
    throw std::runtime_error(platform::Debug::format(
        "尝试为事件{0}添加不同类型的委托，当前事件所对应的委托是{1},要添加的委托的类型为{2}",
        {MessageEventTypeText(eventType), chain.fullName(), handlerFullName}));
}

void MessengerInternal::ThrowRemoveMismatch(MessageEventType eventType, const ListenerChain& chain,
                                            const std::string& handlerShortName) {
    throw ListenerException(platform::Debug::format(
        "正在尝试删除的函数类型与监听事件类型{0}不一致。当前监听事件的类型为{1}"
        "，正在删除的函数的类型为{2}",
        {MessageEventTypeText(eventType), chain.shortName(), handlerShortName}));
}

// For an id with no entry in the table at all.
void MessengerInternal::ThrowNoEntry(MessageEventType eventType) {
    throw ListenerException(
        platform::Debug::format("正在尝试删除类型{0}的侦听器，但MessageEventType中没有此事件类型。",
                                {MessageEventTypeText(eventType)}));
}

// For an id whose entry exists but has a null chain, as OnListenerAdding leaves it when it creates
// one.
void MessengerInternal::ThrowNoChain(MessageEventType eventType) {
    throw ListenerException(
        platform::Debug::format("正在尝试删除事件类型为{0}的侦听器，但当前侦听器为空。",
                                {MessageEventTypeText(eventType)}));
}

} // namespace inkpass
