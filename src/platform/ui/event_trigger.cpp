#include "platform/ui/event_trigger.h"

#include "platform/core/engine.h"

namespace platform {

void EventTrigger::add(EventTriggerType type, Callback callback) {
    if (callback) {
        m_entries.push_back({type, std::move(callback)});
    }
}

void EventTrigger::relay(EventTriggerType type, PointerEventData& eventData) {
    // By index and on copies: an entry may add entries, or destroy this object.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count && i < m_entries.size(); ++i) {
        if (m_entries[i].type != type) {
            continue;
        }
        const Callback call = m_entries[i].callback;
        Engine::guarded(this, [&] { call(eventData); });
    }
}

} // namespace platform
