#pragma once

#include "platform/input/key_code.h"
#include "platform/input/touch.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Engine;
class EventSystem;
class ScriptedInput;

/// Pointer, touch and key state. A backend (the host's SDL events, a script, a test) queues
/// raw input at any time; at the start of each frame (the engine's BeforeUpdate hook) the queue
/// is applied in order: the state below changes, and each pointer step goes to the event
/// system. Positions are window pixels with the origin at the bottom left.
class Input {
public:
    static constexpr int kMouseLeft = 0;
    static constexpr int kMouseRight = 1;
    static constexpr int kMouseMiddle = 2;
    /// "Mouse X"/"Mouse Y" are pixels moved this frame times this; "Mouse ScrollWheel" is
    /// wheel notches times this.
    static constexpr float kAxisScale = 0.1F;

    // What the game reads.

    /// The current primary pointer: the mouse or the first touch, whichever moved last.
    [[nodiscard]] static Vector3 mousePosition();
    [[nodiscard]] static bool multiTouchEnabled();
    /// Off: only the first touch exists; other fingers are ignored until every finger is up.
    static void setMultiTouchEnabled(bool enabled);
    /// Pressed during this frame.
    [[nodiscard]] static bool getKeyDown(KeyCode key);
    [[nodiscard]] static bool getKey(KeyCode key);
    [[nodiscard]] static bool getKeyUp(KeyCode key);
    [[nodiscard]] static bool getMouseButton(int button);
    [[nodiscard]] static bool getMouseButtonDown(int button);
    [[nodiscard]] static bool getMouseButtonUp(int button);
    /// "Mouse X", "Mouse Y", "Mouse ScrollWheel"; another name logs once and reads 0.
    [[nodiscard]] static float getAxis(std::string_view name);
    [[nodiscard]] static int touchCount();
    /// The touch at `index` (0 … touchCount - 1); throws IndexOutOfRangeError outside.
    [[nodiscard]] static Touch getTouch(int index);

    // What backends feed (positions bottom-left origin, window pixels).

    static void queueMouseMove(Vector2 position);
    static void queueMouseButton(int button, bool down, Vector2 position);
    static void queueMouseWheel(float notches);
    static void queueMouseLeave();
    /// `finger` is the backend's own id; the touch gets the lowest free pointer id 0, 1, …
    static void queueTouch(std::int64_t finger, TouchPhase phase, Vector2 position);
    /// Ends every pointer that is down when the queue reaches this point: touches are
    /// cancelled and held mouse buttons let go where they are. For the window losing focus
    /// and for touches the platform no longer reports, so a finger whose lift never arrived
    /// cannot block the others.
    static void queueReleaseAll();
    static void queueKey(KeyCode key, bool down);
    /// What sits over the game and takes keys first, as a phone's Back goes to a full-screen ad
    /// and never to the game under it: a key press `filter` answers true for never reaches the
    /// key state (nor does its release). One filter at a time; an empty one removes it.
    static void setKeyFilter(std::function<bool(KeyCode key)> filter);
    /// A held key the platform repeats: only a focused text field sees it (as a key press).
    static void queueKeyRepeat(KeyCode key);
    /// Committed UTF-8 text and the IME's composition, for the focused text field (TextInput).
    static void queueText(std::string utf8);
    static void queueComposition(std::string utf8, int cursor);
    /// Plays timed input from now on (replacing an earlier script).
    static void playScript(std::unique_ptr<ScriptedInput> script);

    /// Applies the queue in the BeforeUpdate hook of `engine`, feeding `events` (may be null).
    /// Replaces an earlier attachment.
    static void attach(Engine& engine, EventSystem* events);
    static void detach();
    /// Applies the queue now (what the hook does).
    static void beginFrame();

    /// Wall-clock seconds the last beginFrame took (the event part of a frame's stats).
    [[nodiscard]] static double lastEventSeconds();
    /// Forgets every pointer, key and queued event (tests, a new run).
    static void reset();

private:
    struct State;
    static State& state();
};

} // namespace platform
