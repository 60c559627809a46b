#pragma once

#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/ui/pointer_event_data.h"

#include <map>
#include <memory>
#include <vector>

namespace platform {

class GameObject;
class Scene;

/// One thing a pointer did, in window pixels with the origin at the bottom left.
struct PointerAction {
    enum class Type {
        Down,
        Move,
        Up,
        Cancel, // the system took the pointer away: like Up, but never a click
        Leave,  // the pointer left the window (mouse): exits, until it moves again
    };
    Type type = Type::Move;
    int pointerId = PointerEventData::kMousePointerId;
    Vector2 position;
};

/// Turns pointer actions into handler calls on the objects under the pointer:
/// - enter / exit follow the pointer, pressed or not: entering an object reaches it and each
///   ancestor not already under the pointer (deepest first), exit likewise; a touch that ends
///   leaves everything;
/// - down goes to the first object up the hierarchy from the hit that handles it (a press on
///   something that only clicks presses that), after the enters;
/// - drag and up go to the object that took the press (the drag target is the first drag
///   handler up from the hit), wherever the pointer is; dragging starts once the pointer is
///   dragThreshold pixels from where it went down;
/// - click goes to the pressed object when the pointer is released over it.
/// Only active objects and enabled behaviours get events; each handler call is guarded.
class EventSystem {
public:
    static constexpr float kDefaultDragThreshold = 10.0F;

    /// Raycasts against the running engine's scene. The newest event system is `current()`.
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// The newest event system still alive, or null.
    [[nodiscard]] static EventSystem* current();
    /// Reads null once this event system is gone, for holders that may outlive it (Input).
    [[nodiscard]] std::weak_ptr<EventSystem> handle();

    [[nodiscard]] float dragThreshold() const { return m_dragThreshold; }
    void setDragThreshold(float pixels) { m_dragThreshold = pixels < 0 ? 0 : pixels; }

    void process(const PointerAction& action);
    /// Re-checks what is under each pointer that stands still, so objects that appear, move or
    /// go away under it get their enter and exit. The input layer calls it once a frame.
    void refreshHover();
    /// Releases every pointer (no clicks) and sends the exits. Called from a handler, it
    /// happens once the current event is delivered.
    void reset();

    /// The state of a pointer, or null when it does not exist (a touch that is up).
    [[nodiscard]] const PointerEventData* pointer(int pointerId) const;
    /// True when the pointer is over a raycast target.
    [[nodiscard]] bool
    isPointerOverGameObject(int pointerId = PointerEventData::kMousePointerId) const;

private:
    struct Pointer {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered; // deepest first
        bool outside = false;                 // left the window; no hover until it moves
    };

    [[nodiscard]] static std::vector<EventSystem*>& liveSystems();
    [[nodiscard]] static GameObject* hitAt(Vector2 position);
    void finishDispatch();
    void updateHover(Pointer& pointer, GameObject* hit);
    static void beginPress(PointerEventData& data);
    void press(Pointer& pointer, GameObject* hit);
    void release(Pointer& pointer, GameObject* hit, bool mayClick);
    void drag(Pointer& pointer);

    std::map<int, Pointer> m_pointers;
    float m_dragThreshold = kDefaultDragThreshold;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0); // what handle()s watch
    int m_dispatching = 0;         // depth of handler calls in progress
    bool m_resetRequested = false; // reset() called from a handler: done when they return
};

} // namespace platform
