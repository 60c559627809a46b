/*
 * Turns a text with one JSON object per line into a list of input events sorted by time, then
 * replays them as a clock advances. Loading reads the text and hands it to the parser, which
 * checks each line by itself, logs and drops those that do not fit, and keeps the rest. Delivery
 * walks a cursor forward through the sorted list and passes what is due to the same Input queue
 * calls a live backend uses, or to Screen for a resize. Script positions count y from the top, so
 * they are flipped against the screen height at delivery, not at parsing.
 */
#include "platform/input/scripted_input.h"

#include "platform/core/screen_layout.h"

#include "platform/core/application.h"
#include "platform/core/debug_log.h"
#include "platform/core/json_document.h"
#include "platform/core/text_file.h"
#include "platform/input/input.h"
#include "platform/input/touch.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

namespace platform {

namespace {

/// "Shift", "Control" and "Command" for the left-hand keys, else any SDL key name.
KeyCode modifierFromName(const std::string& name) {
    // These short names match by exact case; any other spelling falls through to keyFromName,
    // which ignores case.
    if (name == "Shift") {
        return KeyCode::LeftShift;
    }
    if (name == "Control" || name == "Ctrl") {
        return KeyCode::LeftControl;
    }
    if (name == "Command") {
        return KeyCode::LeftGui;
    }
    return keyFromName(name);
}

/// Reads one line into `event`; the problem as text when it does not fit.
std::string parseLine(const nlohmann::json& line, ScriptedInput::Event& event) {
    using Type = ScriptedInput::Event::Type;
    // An empty result means success. After any other result the caller throws `event` away, so it
    // may be left half filled.
    if (!line.is_object()) {
        return "expected an object";
    }
    const auto t = line.find("t");
    if (t == line.end() || !t->is_number() || t->get<double>() < 0) {
        return "\"t\" must be a number of seconds >= 0";
    }
    event.time = t->get<double>();
    const auto type = line.find("type");
    if (type == line.end() || !type->is_string()) {
        return "\"type\" must be down, move, up, key, text, wheel or window";
    }
    const std::string& name = type->get_ref<const std::string&>();
    if (name == "key") {
        event.type = Type::Key;
        const auto key = line.find("key");
        // A missing, non-string or unknown name all become None, so the one check below covers the
        // three cases.
        event.key = key != line.end() && key->is_string()
                        ? keyFromName(key->get_ref<const std::string&>())
                        : KeyCode::None;
        if (event.key == KeyCode::None) {
            return "\"key\" must be a key name (\"Escape\", \"Home\", \"F12\", \"A\", \"Space\", "
                   "...)";
        }
        if (const auto with = line.find("with"); with != line.end()) {
            if (!with->is_array()) {
                return "\"with\" must be a list of key names held around the key";
            }
            for (const auto& held : *with) {
                const KeyCode modifier = held.is_string()
                                             ? modifierFromName(held.get_ref<const std::string&>())
                                             : KeyCode::None;
                if (modifier == KeyCode::None) {
                    return "\"with\" must name keys (\"Shift\", \"Control\", \"Command\", or "
                           "any SDL key name)";
                }
                // The listed order is kept, because deliverDue presses in this order and releases
                // in the reverse.
                event.with.push_back(modifier);
            }
        }
        return {};
    }
    if (name == "text") {
        event.type = Type::Text;
        const auto text = line.find("text");
        if (text == line.end() || !text->is_string()) {
            return "\"text\" must be a string (UTF-8, typed into the focused text field)";
        }
        event.text = text->get<std::string>();
        return {};
    }
    if (name == "wheel") {
        event.type = Type::Wheel;
        const auto notches = line.find("notches");
        if (notches == line.end() || !notches->is_number()) {
            return "\"notches\" must be a number (positive turns away from the user)";
        }
        event.notches = notches->get<float>();
        return {};
    }
    if (name == "window") {
        // A resize by the window manager or a phone's rotation, at the sizes --window takes.
        event.type = Type::Window;
        const auto w = line.find("w");
        const auto h = line.find("h");
        // Only a JSON integer passes, so 800.0 is refused. The range is checked on 64 bits, before
        // the value is narrowed to int below.
        const auto side = [](const nlohmann::json& value) {
            return value.is_number_integer() && value.get<std::int64_t>() >= kSmallestScreenSide &&
                   value.get<std::int64_t>() <= kLargestScreenSide;
        };
        if (w == line.end() || h == line.end() || !side(*w) || !side(*h)) {
            return "\"w\" and \"h\" must be whole pixels from " +
                   std::to_string(kSmallestScreenSide) + " to " +
                   std::to_string(kLargestScreenSide);
        }
        event.size = {w->get<int>(), h->get<int>()};
        return {};
    }
    if (name == "down") {
        event.type = Type::Down;
    } else if (name == "move") {
        event.type = Type::Move;
    } else if (name == "up") {
        event.type = Type::Up;
    } else {
        return "\"type\" must be down, move, up, key, text, wheel or window";
    }
    const auto x = line.find("x");
    const auto y = line.find("y");
    // Compared as a double, before narrowing: 1e39 is a valid JSON number but lies beyond the
    // largest float, about 3.4e38.
    const auto isFloat = [](const nlohmann::json& value) {
        return value.is_number() &&
               std::fabs(value.get<double>()) <= std::numeric_limits<float>::max();
    };
    if (x == line.end() || y == line.end() || !isFloat(*x) || !isFloat(*y)) {
        return "\"x\" and \"y\" must be numbers";
    }
    event.position = Vector2{x->get<float>(), y->get<float>()};
    // Without an "id" the event keeps the pointer it was created with. This has to be read before
    // "button", whose check depends on it.
    if (const auto id = line.find("id"); id != line.end()) {
        if (!id->is_number_integer() || id->get<std::int64_t>() < -1 ||
            id->get<std::int64_t>() > std::numeric_limits<int>::max()) {
            return "\"id\" must be -1 (mouse) or a touch number 0, 1, ...";
        }
        event.pointerId = id->get<int>();
    }
    // A button together with a touch id (0 or above) is refused, since only the mouse has buttons.
    if (const auto button = line.find("button"); button != line.end()) {
        if (!button->is_number_integer() || button->get<int>() < 0 || button->get<int>() > 2 ||
            event.pointerId >= 0) {
            return "\"button\" must be 0 (left), 1 (right) or 2 (middle), for the mouse only";
        }
        event.button = button->get<int>();
    }
    return {};
}

} // namespace

// Null only when the file cannot be read. A file whose lines are all bad still gives a script, one
// with no events.
std::unique_ptr<ScriptedInput> ScriptedInput::load(const std::string& path) {
    const auto text = readTextFile(path);
    if (!text) {
        Debug::logError("Input script " + path + ": cannot be read");
        return nullptr;
    }
    return parse(*text, path);
}

std::unique_ptr<ScriptedInput> ScriptedInput::parse(const std::string& text,
                                                    const std::string& name) {
    auto script = std::make_unique<ScriptedInput>();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number in a log message is the line's place in
        // the file.
        ++number;
        // With \r in the set, an empty line of a file with Windows line ends still counts as
        // blank.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        Event event;
        std::string problem;
        // Handlers are tried in order, so the nesting error comes first and keeps its own message
        // instead of "not JSON".
        try {
            problem = parseLine(parseJson(line), event);
        } catch (const JsonTooDeep& tooDeep) {
            problem = tooDeep.what();
        } catch (const std::exception&) {
            problem = "not JSON";
        }
        if (!problem.empty()) {
            Debug::logError("Input script " + name + ":" + std::to_string(number) + ": " + problem +
                            " (line skipped)");
            continue;
        }
        script->m_events.push_back(event);
    }
    // Lines may be written in any order, but deliverDue stops at the first event that is not yet
    // due and so needs them sorted. The sort is stable: a down and an up both at t = 1 stay in
    // file order.
    std::stable_sort(script->m_events.begin(), script->m_events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return script;
}

double ScriptedInput::duration() const {
    return m_events.empty() ? 0.0 : m_events.back().time;
}

double ScriptedInput::nextTime() const {
    // Infinity compares later than any finite time, so a finished script never looks due.
    return finished() ? std::numeric_limits<double>::infinity() : m_events[m_next].time;
}

// Delivers everything up to and including `now`, each event once. With events at 0.5, 1, 1 and 2,
// a call with 1 sends three and leaves the cursor on the last; a late call sends all overdue
// events together, in order.
void ScriptedInput::deliverDue(double now) {
    float height = static_cast<float>(Screen::height());
    while (m_next < m_events.size() && m_events[m_next].time <= now) {
        const Event& e = m_events[m_next++];
        // From a top-left to a bottom-left origin: at height 600, a script y of 100 becomes 500.
        const Vector2 position{e.position.x, height - e.position.y};
        if (e.type == Event::Type::Window) {
            Screen::setSize(e.size.width, e.size.height); // later lines flip y with the new height
            height = static_cast<float>(e.size.height);
        } else if (e.type == Event::Type::Key) {
            // The whole chord is queued at once, nested: Control and Shift around A gives Control,
            // Shift and A down, then A, Shift and Control up. A key therefore cannot stay held
            // from one script line to the next.
            for (const KeyCode held : e.with) {
                Input::queueKey(held, true);
            }
            Input::queueKey(e.key, true);
            Input::queueKey(e.key, false);
            for (auto it = e.with.rbegin(); it != e.with.rend(); ++it) {
                Input::queueKey(*it, false);
            }
        } else if (e.type == Event::Type::Text) {
            Input::queueText(e.text);
        } else if (e.type == Event::Type::Wheel) {
            Input::queueMouseWheel(e.notches);
        } else if (e.pointerId < 0) {
            if (e.type == Event::Type::Move) {
                Input::queueMouseMove(position);
            } else {
                Input::queueMouseButton(e.button, e.type == Event::Type::Down, position);
            }
        } else {
            // Key, text, wheel and window events were handled above, so what is neither Down nor
            // Move is Up. The script's id serves as the backend finger; the game sees the lowest
            // free pointer id, so a lone finger 5 becomes touch 0.
            const TouchPhase phase = e.type == Event::Type::Down   ? TouchPhase::Began
                                     : e.type == Event::Type::Move ? TouchPhase::Moved
                                                                   : TouchPhase::Ended;
            Input::queueTouch(e.pointerId, phase, position);
        }
    }
}

} // namespace platform
