/*
 * Collects raw input between frames and turns it into per-frame state once a frame. The queue
 * calls only append to State::queue; beginFrame, hooked into the engine's BeforeUpdate phase by
 * attach, works through that queue in order, updates keys, buttons, mouse and touches, and passes
 * pointer actions to the EventSystem and typing to TextInput. The getters read the result, which
 * holds until the next beginFrame or reset. All of it sits in one static State without a lock, so
 * queueing and reading belong on the thread that runs the frames.
 */
#include "platform/input/input.h"
#include "platform/ui/text_input.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/errors.h"
#include "platform/input/move_thinning.h"
#include "platform/input/raw_event.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/event_system.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <set>
#include <string>
#include <vector>

namespace platform {

namespace {

constexpr std::size_t kButtonCount = 3;

// `finger` is the id given to queueTouch; `touch.fingerId` is the small id from lowestFreeId that
// the game and the event system see.
struct ActiveTouch {
    std::int64_t finger = 0;
    Touch touch;
};

} // namespace

// Held keys and buttons and the touches still down last across frames; the down and up marks, the
// deltas and the wheel describe one frame and are cleared at the start of beginFrame.
struct Input::State {
    std::vector<RawEvent> queue;
    bool multiTouch = true;
    std::set<KeyCode> keyHeld;
    std::set<KeyCode> keyDown; // this frame
    std::set<KeyCode> keyUp;   // this frame
    std::array<bool, kButtonCount> buttonHeld{};
    std::array<bool, kButtonCount> buttonDown{};
    std::array<bool, kButtonCount> buttonUp{};
    Vector2 mouse;
    // False until the first mouse position arrives, so that it does not count as a jump from (0,
    // 0) in mouseDelta.
    bool mouseKnown = false;
    Vector2 mouseDelta;
    float wheel = 0;
    // What mousePosition returns: the place of the last event from the mouse or from the touch
    // with id 0.
    Vector2 primary;
    std::vector<ActiveTouch> touches; // down ones, and those that ended this frame
    std::set<std::int64_t> ignoredFingers;
    std::unique_ptr<ScriptedInput> script;
    Connection hook;                   // the frame's event pass, before updates
    std::weak_ptr<EventSystem> events; // null once it is gone, whoever goes first
    // How long the last beginFrame took, not a point in time.
    double lastEventSeconds = 0;
    std::set<std::string, std::less<>> unknownAxes;
    bool stormReported = false;
    std::function<bool(KeyCode)> keyFilter;
};

Input::State& Input::state() {
    static State instance;
    return instance;
}

Vector3 Input::mousePosition() {
    const Vector2 p = state().primary;
    return Vector3{p.x, p.y, 0};
}

bool Input::multiTouchEnabled() {
    return state().multiTouch;
}

// Read only when a touch begins: fingers already down when it is turned off stay tracked until
// they lift.
void Input::setMultiTouchEnabled(bool enabled) {
    state().multiTouch = enabled;
}

// True for the whole frame of the press. A key pressed and released within one frame gives
// getKeyDown and getKeyUp but not getKey, so a quick tap is seen only through these two.
bool Input::getKeyDown(KeyCode key) {
    return state().keyDown.contains(key);
}

bool Input::getKey(KeyCode key) {
    return state().keyHeld.contains(key);
}

bool Input::getKeyUp(KeyCode key) {
    return state().keyUp.contains(key);
}

// A button number outside 0..2 reads as not pressed, here and in the two calls below, instead of
// indexing past the array.
bool Input::getMouseButton(int button) {
    return button >= 0 && button < static_cast<int>(kButtonCount) &&
           state().buttonHeld[static_cast<std::size_t>(button)];
}

bool Input::getMouseButtonDown(int button) {
    return button >= 0 && button < static_cast<int>(kButtonCount) &&
           state().buttonDown[static_cast<std::size_t>(button)];
}

bool Input::getMouseButtonUp(int button) {
    return button >= 0 && button < static_cast<int>(kButtonCount) &&
           state().buttonUp[static_cast<std::size_t>(button)];
}

// Mouse axes are this frame's movement or wheel total times kAxisScale, with no smoothing; an
// unknown name gives 0.
float Input::getAxis(std::string_view name) {
    State& s = state();
    if (name == "Mouse X") {
        return s.mouseDelta.x * kAxisScale;
    }
    if (name == "Mouse Y") {
        return s.mouseDelta.y * kAxisScale;
    }
    if (name == "Mouse ScrollWheel") {
        return s.wheel * kAxisScale;
    }
    // insert tells whether the name is new, so a wrong name asked for every frame is logged once
    // until reset.
    if (s.unknownAxes.insert(std::string(name)).second) {
        Debug::logError("Input: no axis named \"" + std::string(name) + "\"");
    }
    return 0;
}

// Includes touches that ended this frame, so the game gets to see their last phase.
int Input::touchCount() {
    return static_cast<int>(state().touches.size());
}

// `index` is a place in the list, 0 to touchCount() - 1, not a fingerId, and may point at another
// finger next frame as ended touches drop out.
Touch Input::getTouch(int index) {
    const State& s = state();
    if (index < 0 || index >= static_cast<int>(s.touches.size())) {
        throw IndexOutOfRangeError("Input::getTouch: index " + std::to_string(index) +
                                   " outside 0.." + std::to_string(s.touches.size()));
    }
    return s.touches[static_cast<std::size_t>(index)].touch;
}

void Input::queueMouseMove(Vector2 position) {
    RawEvent e;
    e.kind = RawEvent::Kind::MouseMove;
    e.position = position;
    state().queue.push_back(e);
}

void Input::queueMouseButton(int button, bool down, Vector2 position) {
    RawEvent e;
    e.kind = RawEvent::Kind::MouseButton;
    e.button = button;
    e.down = down;
    e.position = position;
    state().queue.push_back(e);
}

void Input::queueMouseWheel(float notches) {
    RawEvent e;
    e.kind = RawEvent::Kind::Wheel;
    e.amount = notches;
    state().queue.push_back(e);
}

void Input::queueMouseLeave() {
    RawEvent e;
    e.kind = RawEvent::Kind::Leave;
    state().queue.push_back(e);
}

// Queued instead of done at once, so that events queued earlier still take effect first.
void Input::queueReleaseAll() {
    RawEvent e;
    e.kind = RawEvent::Kind::ReleaseAll;
    state().queue.push_back(e);
}

void Input::queueTouch(std::int64_t finger, TouchPhase phase, Vector2 position) {
    RawEvent e;
    e.kind = RawEvent::Kind::Touch;
    e.finger = finger;
    e.phase = phase;
    e.position = position;
    state().queue.push_back(e);
}

void Input::queueKey(KeyCode key, bool down) {
    if (key == KeyCode::None) {
        return;
    }
    RawEvent e;
    e.kind = RawEvent::Kind::Key;
    e.key = key;
    e.down = down;
    state().queue.push_back(e);
}

// Repeats reach only the text field: getKeyDown does not fire again while a key stays down.
void Input::queueKeyRepeat(KeyCode key) {
    if (key == KeyCode::None) {
        return;
    }
    RawEvent e;
    e.kind = RawEvent::Kind::KeyRepeat;
    e.key = key;
    state().queue.push_back(e);
}

void Input::queueText(std::string utf8) {
    RawEvent e;
    e.kind = RawEvent::Kind::Text;
    e.text = std::move(utf8);
    state().queue.push_back(std::move(e));
}

void Input::queueComposition(std::string utf8, int cursor) {
    RawEvent e;
    e.kind = RawEvent::Kind::Composition;
    e.text = std::move(utf8);
    e.cursor = cursor;
    state().queue.push_back(std::move(e));
}

void Input::playScript(std::unique_ptr<ScriptedInput> script) {
    state().script = std::move(script);
}

// Moves input over to `engine`: the old hook goes first, so one engine at a time drives
// beginFrame. Without an event system, keys, mouse and touches still work but no pointer actions
// are sent.
void Input::attach(Engine& engine, EventSystem* events) {
    detach();
    State& s = state();
    s.events = events != nullptr ? events->handle() : std::weak_ptr<EventSystem>();
    s.hook = engine.addHook(FramePhase::BeforeUpdate, [] { beginFrame(); });
}

void Input::detach() {
    State& s = state();
    s.hook.disconnect();
    s.events.reset();
}

double Input::lastEventSeconds() {
    return state().lastEventSeconds;
}

void Input::setKeyFilter(std::function<bool(KeyCode key)> filter) {
    state().keyFilter = std::move(filter);
}

// Goes back to a fresh State, dropping the queue, held input and script, while the wiring from
// attach and the key filter live on.
void Input::reset() {
    State& s = state();
    Connection hook = std::move(s.hook);
    std::weak_ptr<EventSystem> events = std::move(s.events);
    std::function<bool(KeyCode)> keyFilter = std::move(s.keyFilter); // its owner says when
    s = State{};
    TextInput::reset();
    s.hook = std::move(hook);
    s.events = std::move(events);
    s.keyFilter = std::move(keyFilter);
}

namespace {

void send(EventSystem* events, PointerAction::Type type, int id, Vector2 position) {
    if (events != nullptr) {
        events->process(PointerAction{type, id, position});
    }
}

// A, C, X and V edit only with a shortcut modifier; without it they give None, since typed
// characters come as Text events.
EditKey editKeyOf(KeyCode key, bool shortcut) {
    switch (key) {
    case KeyCode::Backspace:
        return EditKey::Backspace;
    case KeyCode::Delete:
        return EditKey::Delete;
    case KeyCode::Left:
        return EditKey::Left;
    case KeyCode::Right:
        return EditKey::Right;
    case KeyCode::Home:
        return EditKey::Home;
    case KeyCode::End:
        return EditKey::End;
    case KeyCode::Return:
    case KeyCode::KeypadEnter:
        return EditKey::Submit;
    case KeyCode::A:
        return shortcut ? EditKey::SelectAll : EditKey::None;
    case KeyCode::C:
        return shortcut ? EditKey::Copy : EditKey::None;
    case KeyCode::X:
        return shortcut ? EditKey::Cut : EditKey::None;
    case KeyCode::V:
        return shortcut ? EditKey::Paste : EditKey::None;
    default:
        return EditKey::None;
    }
}

/// A key for the focused text field, read with the modifiers held at that point of the queue.
void pushEditingKey(const std::set<KeyCode>& held, KeyCode key) {
    // Control and Gui count on either side. `held` is the set as the queue has built it so far, so
    // Control down, C down gives Copy, while Control up before C gives None.
    const bool shortcut = held.contains(KeyCode::LeftControl) ||
                          held.contains(KeyCode::RightControl) || held.contains(KeyCode::LeftGui) ||
                          held.contains(KeyCode::RightGui);
    TextInputEvent event;
    event.type = TextInputEvent::Type::Key;
    event.key = editKeyOf(key, shortcut);
    event.shift = held.contains(KeyCode::LeftShift) || held.contains(KeyCode::RightShift);
    if (event.key != EditKey::None) {
        TextInput::push(std::move(event));
    }
}

void pushPress(Vector2 position) {
    TextInputEvent event;
    event.type = TextInputEvent::Type::Press;
    event.position = position;
    TextInput::push(std::move(event));
}

// Ids are reused from the bottom: with 0 and 1 down, lifting 0 frees it for the next finger. An
// ended touch does not hold its id though it is still listed this frame, so two entries can then
// share a fingerId.
int lowestFreeId(const std::vector<ActiveTouch>& touches) {
    for (int id = 0;; ++id) {
        const bool taken = std::any_of(touches.begin(), touches.end(), [id](const ActiveTouch& t) {
            return t.touch.fingerId == id && t.touch.phase != TouchPhase::Ended &&
                   t.touch.phase != TouchPhase::Canceled;
        });
        if (!taken) {
            return id;
        }
    }
}

} // namespace

void Input::beginFrame() {
    const auto started = std::chrono::steady_clock::now();
    State& s = state();
    s.keyDown.clear();
    s.keyUp.clear();
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.mouseDelta = Vector2{};
    s.wheel = 0;
    // Ended touches go one frame after their end, not at the event, or getTouch would not show the
    // Ended or Canceled phase.
    std::erase_if(s.touches, [](const ActiveTouch& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (ActiveTouch& t : s.touches) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = Vector2{};
    }
    // Runs before the queue is taken, so what the script queues now is handled in this frame. With
    // the next entry at 2.5 s and the time at 2.0 s, wakeAfter is given 0.5.
    if (s.script && Engine::exists()) {
        Engine& engine = Engine::current();
        s.script->deliverDue(engine.time());
        if (!s.script->finished()) {
            engine.wakeAfter(s.script->nextTime() - engine.time());
        }
    }

    TextInput::beginFrame();

    std::vector<RawEvent> queue;
    // Handlers called below may queue more; that lands in the emptied s.queue for the next frame
    // and leaves the list being walked alone.
    queue.swap(s.queue);
    if (const std::size_t dropped = thinPointerMoves(queue); dropped > 0 && !s.stormReported) {
        s.stormReported = true; // a storm lasts many frames: one line is enough
        Debug::logWarning("Input: " + std::to_string(queue.size() + dropped) +
                          " events in one frame; " + std::to_string(dropped) +
                          " pointer moves between them were dropped (later storms are thinned "
                          "without a line)");
    }
    // Null when there is no event system or it is gone; `send` then does nothing and the input
    // state is still kept up to date.
    const std::shared_ptr<EventSystem> alive = s.events.lock();
    EventSystem* events = alive.get();
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const RawEvent e = queue[next]; // a copy: a release-all inserts after it
        switch (e.kind) {
        case RawEvent::Kind::ReleaseAll: {
            // What is down now ends here, before anything queued after the release.
            std::vector<RawEvent> releases;
            // Touches are cancelled, not ended, so the event system gets Cancel and not Up. Held
            // buttons have no such phase and are released at the last mouse position.
            for (const ActiveTouch& t : s.touches) {
                if (t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled) {
                    RawEvent cancel;
                    cancel.kind = RawEvent::Kind::Touch;
                    cancel.finger = t.finger;
                    cancel.phase = TouchPhase::Canceled;
                    cancel.position = t.touch.position;
                    releases.push_back(cancel);
                }
            }
            for (std::size_t b = 0; b < kButtonCount; ++b) {
                if (s.buttonHeld[b]) {
                    RawEvent up;
                    up.kind = RawEvent::Kind::MouseButton;
                    up.button = static_cast<int>(b);
                    up.down = false;
                    up.position = s.mouse;
                    releases.push_back(up);
                }
            }
            s.ignoredFingers.clear(); // fingers held back by single touch are gone as well
            // Placed right behind the release, these run through the ordinary cases next: [Move,
            // ReleaseAll, Down] becomes [Move, ReleaseAll, cancel, button up, Down].
            queue.insert(queue.begin() + static_cast<std::ptrdiff_t>(next) + 1, releases.begin(),
                         releases.end());
            break;
        }
        case RawEvent::Kind::MouseMove:
            // Steps add up over the frame: x going 10, 14, 11 gives a delta of 1.
            if (s.mouseKnown) {
                s.mouseDelta = s.mouseDelta + (e.position - s.mouse);
            }
            s.mouse = e.position;
            s.mouseKnown = true;
            s.primary = e.position;
            send(events, PointerAction::Type::Move, PointerEventData::kMousePointerId, e.position);
            break;
        case RawEvent::Kind::MouseButton: {
            if (e.button < 0 || e.button >= static_cast<int>(kButtonCount)) {
                break;
            }
            const auto b = static_cast<std::size_t>(e.button);
            if (s.mouseKnown) {
                s.mouseDelta = s.mouseDelta + (e.position - s.mouse);
            }
            s.mouse = e.position;
            s.mouseKnown = true;
            s.primary = e.position;
            if (e.down == s.buttonHeld[b]) {
                break; // a repeat of the state it is in
            }
            s.buttonHeld[b] = e.down;
            (e.down ? s.buttonDown : s.buttonUp)[b] = true;
            // Only the left button is passed to the event system; the others are just state for
            // the getters.
            if (e.button == kMouseLeft) {
                if (e.down) {
                    pushPress(e.position);
                }
                send(events, e.down ? PointerAction::Type::Down : PointerAction::Type::Up,
                     PointerEventData::kMousePointerId, e.position);
            }
            break;
        }
        case RawEvent::Kind::Wheel:
            s.wheel += e.amount;
            break;
        case RawEvent::Kind::Leave:
            send(events, PointerAction::Type::Leave, PointerEventData::kMousePointerId, s.mouse);
            break;
        case RawEvent::Kind::Key: {
            const bool held = s.keyHeld.contains(e.key);
            // Standing last in the condition, the filter is not asked about releases or about a
            // key already held.
            if (e.down && !held && s.keyFilter && s.keyFilter(e.key)) {
                break; // taken: not held, so its release changes nothing either
            }
            if (e.down && !held) {
                s.keyDown.insert(e.key);
                s.keyHeld.insert(e.key);
                pushEditingKey(s.keyHeld, e.key);
            } else if (!e.down && held) {
                s.keyUp.insert(e.key);
                s.keyHeld.erase(e.key);
            }
            break;
        }
        case RawEvent::Kind::KeyRepeat:
            pushEditingKey(s.keyHeld, e.key);
            break;
        case RawEvent::Kind::Text:
        case RawEvent::Kind::Composition: {
            TextInputEvent typed;
            typed.type = e.kind == RawEvent::Kind::Text ? TextInputEvent::Type::Text
                                                        : TextInputEvent::Type::Composition;
            typed.text = e.text;
            typed.cursor = e.cursor;
            TextInput::push(std::move(typed));
            break;
        }
        case RawEvent::Kind::Touch: {
            // Skips ended entries, so a finger that lifts and comes back within a frame starts a
            // new touch.
            auto active = std::find_if(s.touches.begin(), s.touches.end(), [&e](const auto& t) {
                return t.finger == e.finger && t.touch.phase != TouchPhase::Ended &&
                       t.touch.phase != TouchPhase::Canceled;
            });
            if (e.phase == TouchPhase::Began) {
                if (active != s.touches.end()) {
                    break; // already down
                }
                const bool anyDown = std::any_of(s.touches.begin(), s.touches.end(), [](auto& t) {
                    return t.touch.phase != TouchPhase::Ended &&
                           t.touch.phase != TouchPhase::Canceled;
                });
                // With finger 7 down, finger 9 is turned away for as long as it stays down: even
                // after 7 lifts, its moves find no entry in s.touches.
                if (!s.multiTouch && anyDown) {
                    s.ignoredFingers.insert(e.finger);
                    break;
                }
                ActiveTouch t;
                t.finger = e.finger;
                t.touch.fingerId = lowestFreeId(s.touches);
                t.touch.position = e.position;
                t.touch.phase = TouchPhase::Began;
                s.touches.push_back(t);
                if (t.touch.fingerId == 0) {
                    s.primary = e.position;
                }
                pushPress(e.position);
                send(events, PointerAction::Type::Down, t.touch.fingerId, e.position);
                break;
            }
            if (active == s.touches.end()) {
                if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
                    s.ignoredFingers.erase(e.finger);
                }
                break; // an ignored finger, or one that never went down
            }
            Touch& touch = active->touch;
            touch.deltaPosition = touch.deltaPosition + (e.position - touch.position);
            touch.position = e.position;
            if (touch.fingerId == 0) {
                s.primary = e.position;
            }
            const int id = touch.fingerId;
            if (e.phase == TouchPhase::Moved || e.phase == TouchPhase::Stationary) {
                // Began outlasts moves of the same frame, so the game does not miss the start; the
                // delta still grows. An end does replace it: a tap within one frame reads as
                // Ended.
                if (touch.phase != TouchPhase::Began) {
                    touch.phase = TouchPhase::Moved;
                }
                send(events, PointerAction::Type::Move, id, e.position);
            } else {
                touch.phase = e.phase;
                send(events,
                     e.phase == TouchPhase::Ended ? PointerAction::Type::Up
                                                  : PointerAction::Type::Cancel,
                     id, e.position);
            }
            break;
        }
        }
    }
    // Done after the whole queue, when the pointers have reached their final places, and also in
    // frames without events.
    if (events != nullptr) {
        events->refreshHover();
    }
    s.lastEventSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

} // namespace platform
