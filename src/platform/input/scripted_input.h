#pragma once

#include "platform/input/key_code.h"
#include "platform/math/vector2.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

/// Timed input read from JSON lines, one event a line:
///   {"t": 1.5, "type": "down", "x": 270, "y": 600, "id": 0}   (down / move / up)
///   {"t": 1.0, "type": "key", "key": "Escape"}   (any SDL key name: "Home", "F12", "A", …;
///                                                  "with": ["Shift", "Control"] holds those
///                                                  keys around it)
///   {"t": 2.0, "type": "text", "text": "kite"}   (UTF-8 typed into the focused text field)
///   {"t": 2.0, "type": "window", "w": 1280, "h": 720}   (a resize or a rotation)
/// `t` is game seconds, positions are window pixels with the origin at the top left, `id` is
/// 0, 1, … for touches and -1 (the default) for the mouse. Lines that do not parse are
/// logged (with their number) and skipped; blank lines and lines starting with # are ignored.
class ScriptedInput {
public:
    struct Event {
        enum class Type { Down, Move, Up, Key, Wheel, Text, Window };
        double time = 0;
        Type type = Type::Move;
        int pointerId = -1;
        int button = 0;    // the mouse button of a mouse down/up (0 left, 1 right, 2 middle)
        float notches = 0; // a wheel turn
        Vector2 position;  // top-left origin, as written
        KeyCode key = KeyCode::None;
        std::vector<KeyCode> with; // held around `key`
        std::string text;          // typed text
        struct Size {
            int width = 0;
            int height = 0;
        } size; // a window event's new size
    };

    /// Null (logged) when the file cannot be read.
    [[nodiscard]] static std::unique_ptr<ScriptedInput> load(const std::string& path);
    /// `name` is what error lines call the source.
    [[nodiscard]] static std::unique_ptr<ScriptedInput> parse(const std::string& text,
                                                              const std::string& name);

    [[nodiscard]] const std::vector<Event>& events() const { return m_events; }
    [[nodiscard]] bool finished() const { return m_next >= m_events.size(); }
    /// The time of the last event (0 for an empty script).
    [[nodiscard]] double duration() const;
    /// The time of the next event not yet played (infinity once finished).
    [[nodiscard]] double nextTime() const;

    /// Queues on Input every event not yet played with time <= `now`, in file order (events
    /// are kept sorted by time; equal times keep their order).
    void deliverDue(double now);

private:
    std::vector<Event> m_events;
    std::size_t m_next = 0;
};

} // namespace platform
