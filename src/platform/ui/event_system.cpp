/*
 * Keeps the state of each pointer and turns its actions into calls on handler components.
 * process() finds the object hit, moves the hover chain with updateHover() and, depending on the
 * action, runs press(), drag() or release(); these pick targets with findHandler() and deliver
 * through execute(). Handlers can call back in, so m_dispatching counts the nesting, and a reset()
 * asked for meanwhile waits until the count returns to zero. Objects are remembered as Ref, which
 * reads null after destruction, and execute() checks them again before delivery.
 */
#include "platform/ui/event_system.h"

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/graphic.h"
#include "platform/ui/graphic_raycaster.h"

#include <algorithm>

namespace platform {

namespace {

bool receives(const Component& component) {
    if (component.destroyPending()) {
        return false;
    }
    if (component.kind() == ObjectKind::Behaviour) {
        return static_cast<const Behaviour&>(component).isActiveAndEnabled();
    }
    return component.gameObject().activeInHierarchy();
}

template <class Handler> bool handles(const GameObject& object) {
    if (!object.activeInHierarchy()) {
        return false;
    }
    for (const auto& component : object.components()) {
        if (dynamic_cast<Handler*>(component.get()) != nullptr && receives(*component)) {
            return true;
        }
    }
    return false;
}

/// The first object from `object` up the hierarchy with a live Handler.
template <class Handler> GameObject* findHandler(GameObject* object) {
    for (Transform* t = object != nullptr ? &object->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        if (handles<Handler>(t->gameObject())) {
            return &t->gameObject();
        }
    }
    return nullptr;
}

/// Calls `method` on every live Handler of the object. Handlers may destroy or deactivate
/// things, so the component list is copied into handles first.
template <class Handler>
void execute(const Ref<GameObject>& target, void (Handler::*method)(PointerEventData&),
             PointerEventData& data) {
    GameObject* object = target.get();
    if (object == nullptr || !object->activeInHierarchy()) {
        return;
    }
    std::vector<Ref<Component>> components;
    components.reserve(object->components().size());
    for (const auto& component : object->components()) {
        if (dynamic_cast<Handler*>(component.get()) != nullptr) {
            components.emplace_back(component.get());
        }
    }
    for (const Ref<Component>& handle : components) {
        Component* component = handle.get();
        // Checked again just before the call, because an earlier handler in this loop may have
        // disabled or destroyed a later one.
        if (component == nullptr || !receives(*component)) {
            continue;
        }
        auto* handler = dynamic_cast<Handler*>(component);
        Engine::guarded(component, [&] { (handler->*method)(data); });
    }
}

} // namespace

std::vector<EventSystem*>& EventSystem::liveSystems() {
    static std::vector<EventSystem*> live;
    return live;
}

EventSystem::EventSystem() {
    liveSystems().push_back(this);
}

EventSystem::~EventSystem() {
    m_lifetime.reset(); // handles read null from here on
    std::erase(liveSystems(), this);
}

EventSystem* EventSystem::current() {
    // The newest that is still alive: one destroyed out of order never lingers here.
    const auto& live = liveSystems();
    return live.empty() ? nullptr : live.back();
}

std::weak_ptr<EventSystem> EventSystem::handle() {
    // Shares the count of m_lifetime but points at this object, so the weak handle expires with
    // that count. Locking it keeps the int alive, not the event system.
    return std::shared_ptr<EventSystem>(m_lifetime, this);
}

GameObject* EventSystem::hitAt(Vector2 position) {
    if (!Engine::exists()) {
        return nullptr;
    }
    Graphic* graphic = GraphicRaycaster::raycast(Engine::current().scene(), position);
    return graphic != nullptr ? &graphic->gameObject() : nullptr;
}

void EventSystem::process(const PointerAction& action) {
    const bool isTouch = action.pointerId >= 0;
    if (isTouch && action.type != PointerAction::Type::Down &&
        m_pointers.find(action.pointerId) == m_pointers.end()) {
        return; // a touch that is not down does not exist
    }
    ++m_dispatching;
    auto [it, created] = m_pointers.try_emplace(action.pointerId);
    Pointer& pointer = it->second;
    PointerEventData& data = pointer.data;
    // Starting from the action's own position makes the first delta zero instead of a jump from
    // the origin.
    if (created) {
        data.pointerId = action.pointerId;
        data.position = action.position;
        data.pressPosition = action.position;
    }
    data.delta = action.position - data.position;
    data.position = action.position;
    pointer.outside = false;

    switch (action.type) {
    case PointerAction::Type::Move: {
        GameObject* hit = hitAt(data.position);
        updateHover(pointer, hit);
        if (data.pressed) {
            drag(pointer);
        }
        break;
    }
    case PointerAction::Type::Down: {
        GameObject* hit = hitAt(data.position);
        if (data.pressed) {
            release(pointer, hit, false); // a second down without an up in between
        }
        // The enter sent by a press already sees the pointer pressed where it went down.
        beginPress(data);
        updateHover(pointer, hit);
        press(pointer, hit);
        break;
    }
    case PointerAction::Type::Up:
    case PointerAction::Type::Cancel: {
        GameObject* hit = hitAt(data.position);
        if (data.pressed) {
            release(pointer, hit, action.type == PointerAction::Type::Up);
        }
        // A lifted finger hovers over nothing, so its whole chain gets exits; a mouse stays over
        // what it hit.
        updateHover(pointer, isTouch ? nullptr : hit);
        break;
    }
    case PointerAction::Type::Leave:
        updateHover(pointer, nullptr);
        // Set after the general clearing above, so refreshHover() skips this pointer and does not
        // enter objects again at its last position.
        pointer.outside = true;
        break;
    }

    // A touch exists only while it is down.
    if (isTouch && !pointer.data.pressed) {
        m_pointers.erase(action.pointerId);
    }
    // Must come last: it may run the postponed reset(), which empties m_pointers.
    finishDispatch();
}

void EventSystem::finishDispatch() {
    if (--m_dispatching == 0 && m_resetRequested) {
        m_resetRequested = false;
        reset();
    }
}

void EventSystem::refreshHover() {
    ++m_dispatching;
    // Ids are copied and looked up again because handlers may call process(), which can add or
    // erase entries during the loop.
    std::vector<int> ids;
    ids.reserve(m_pointers.size());
    for (const auto& [id, pointer] : m_pointers) {
        if (!pointer.outside) {
            ids.push_back(id);
        }
    }
    for (int id : ids) {
        auto it = m_pointers.find(id); // a handler may have reset us meanwhile
        if (it != m_pointers.end()) {
            updateHover(it->second, hitAt(it->second.data.position));
        }
    }
    finishDispatch();
}

void EventSystem::reset() {
    if (m_dispatching > 0) {
        m_resetRequested = true; // the pointer being processed must outlive its handlers
        return;
    }
    // Makes a reset() called by the handlers below return early; the flag it leaves is cleared at
    // the end, so the pass is not repeated.
    ++m_dispatching;
    std::vector<int> ids;
    for (const auto& entry : m_pointers) {
        ids.push_back(entry.first);
    }
    for (int id : ids) {
        auto it = m_pointers.find(id);
        if (it == m_pointers.end()) {
            continue;
        }
        if (it->second.data.pressed) {
            release(it->second, nullptr, false);
        }
        updateHover(it->second, nullptr);
    }
    m_pointers.clear();
    --m_dispatching;
    m_resetRequested = false;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : &it->second.data;
}

bool EventSystem::isPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = pointer(pointerId);
    return data != nullptr && data->pointerEnter;
}

// Compares the old and new chains from the hit object up to its root. Going from Icon to Label,
// both under Button, sends an exit to Icon and an enter to Label; Button is in both chains and
// hears nothing. Exits go out before enters.
void EventSystem::updateHover(Pointer& pointer, GameObject* hit) {
    std::vector<Ref<GameObject>> now;
    for (Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        now.emplace_back(&t->gameObject());
    }
    const auto contains = [](const std::vector<Ref<GameObject>>& chain, const Ref<GameObject>& o) {
        return std::find(chain.begin(), chain.end(), o) != chain.end();
    };
    std::vector<Ref<GameObject>> before;
    before.swap(pointer.hovered);
    // Stored before the handlers run, so they see the new state, and as a copy, so a nested hover
    // update cannot change the list being walked here.
    pointer.hovered = now;
    pointer.data.hit = hit;
    pointer.data.pointerEnter = hit;
    // Objects destroyed meanwhile read null and are dropped here without an exit.
    for (const Ref<GameObject>& old : before) {
        if (old && !contains(now, old)) {
            execute(old, &IPointerExitHandler::onPointerExit, pointer.data);
        }
    }
    for (const Ref<GameObject>& entered : now) {
        if (!contains(before, entered)) {
            execute(entered, &IPointerEnterHandler::onPointerEnter, pointer.data);
        }
    }
}

void EventSystem::beginPress(PointerEventData& data) {
    data.pressed = true;
    data.eligibleForClick = true;
    data.dragging = false;
    data.used = false;
    data.pressPosition = data.position;
    data.delta = Vector2{};
}

void EventSystem::press(Pointer& pointer, GameObject* hit) {
    PointerEventData& data = pointer.data;
    // On a Down, process() has already done this before the enters; doing it again undoes changes
    // their handlers made to the flags.
    beginPress(data);
    GameObject* pressed = findHandler<IPointerDownHandler>(hit);
    const bool handlesDown = pressed != nullptr;
    // Without a down handler the nearest click handler counts as pressed but gets no down call.
    // The drag target is searched separately and may be another object, such as a list around the
    // pressed button.
    if (!handlesDown) {
        pressed = findHandler<IPointerClickHandler>(hit);
    }
    data.pointerPress = pressed;
    data.pointerDrag = findHandler<IDragHandler>(hit);
    if (handlesDown) {
        execute(data.pointerPress, &IPointerDownHandler::onPointerDown, data);
    }
}

void EventSystem::release(Pointer& pointer, GameObject* hit, bool mayClick) {
    PointerEventData& data = pointer.data;
    const Ref<GameObject> pressed = data.pointerPress;
    const Ref<GameObject> dragged = data.pointerDrag;
    const bool wasDragging = data.dragging;
    execute(pressed, &IPointerUpHandler::onPointerUp, data);
    // The nearest click handler at the release point must be the pressed object, so sliding off a
    // button gives an up but no click. A drag does not rule out a click by itself;
    // eligibleForClick has to be cleared for that.
    if (mayClick && data.eligibleForClick && pressed &&
        findHandler<IPointerClickHandler>(hit) == pressed.get()) {
        execute(pressed, &IPointerClickHandler::onPointerClick, data);
    }
    if (wasDragging) {
        execute(dragged, &IEndDragHandler::onEndDrag, data);
    }
    // Cleared after the calls, so up, click and end drag handlers still see the press; process()
    // then drops a touch because pressed is false.
    data.pressed = false;
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress.reset();
    data.pointerDrag.reset();
}

void EventSystem::drag(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    if (!data.pointerDrag) {
        return;
    }
    if (!data.dragging) {
        const Vector2 moved = data.position - data.pressPosition;
        // Squares are compared to avoid a root. With a threshold of 10, a move of (6, 7) gives 85
        // and waits, while (6, 8) gives exactly 100 and starts the drag.
        if (moved.sqrMagnitude() < m_dragThreshold * m_dragThreshold) {
            return;
        }
        data.dragging = true;
        execute(data.pointerDrag, &IBeginDragHandler::onBeginDrag, data);
    }
    // The action that starts a drag also sends the first drag call, with the delta of that last
    // step and not the distance since the press.
    if (data.delta.sqrMagnitude() > 0) {
        execute(data.pointerDrag, &IDragHandler::onDrag, data);
    }
}

} // namespace platform
