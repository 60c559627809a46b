#pragma once

#include "platform/core/behaviour.h"
#include "platform/ui/event_handlers.h"

#include <functional>
#include <vector>

namespace platform {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag
};

/// Relays the pointer events its object receives to callbacks added in code, in the order
/// they were added, so a component can take events of an object it does not sit on (or add
/// handling at run time). An object with a trigger handles every kind of event it relays,
/// whether or not an entry listens.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IDragHandler {
public:
    using Callback = std::function<void(PointerEventData&)>;

    /// Adds an entry; the callback should check that whatever it captured is still alive.
    void add(EventTriggerType type, Callback callback);
    [[nodiscard]] int entryCount() const { return static_cast<int>(m_entries.size()); }

    void onPointerEnter(PointerEventData& eventData) override {
        relay(EventTriggerType::PointerEnter, eventData);
    }
    void onPointerExit(PointerEventData& eventData) override {
        relay(EventTriggerType::PointerExit, eventData);
    }
    void onPointerDown(PointerEventData& eventData) override {
        relay(EventTriggerType::PointerDown, eventData);
    }
    void onPointerUp(PointerEventData& eventData) override {
        relay(EventTriggerType::PointerUp, eventData);
    }
    void onPointerClick(PointerEventData& eventData) override {
        relay(EventTriggerType::PointerClick, eventData);
    }
    void onDrag(PointerEventData& eventData) override { relay(EventTriggerType::Drag, eventData); }

private:
    struct Entry {
        EventTriggerType type;
        Callback callback;
    };
    void relay(EventTriggerType type, PointerEventData& eventData);

    std::vector<Entry> m_entries;
};

} // namespace platform
