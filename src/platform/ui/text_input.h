#pragma once

#include "platform/math/rect.h"
#include "platform/math/vector2.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

/// What an editing key (or key chord) asks a text field to do.
enum class EditKey {
    None,
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    Submit,    // Enter
    SelectAll, // Control (Command on a Mac) with A
    Copy,      // … with C
    Cut,       // … with X
    Paste,     // … with V
};

/// One thing that happened for the focused text field this frame, in order.
struct TextInputEvent {
    enum class Type {
        Text,        // committed UTF-8 text (a key's character, an IME's choice, a script line)
        Composition, // the IME's text still being composed; empty when composing ended
        Key,         // an editing key went down (or repeated)
        Press,       // a pointer went down at `position` (window pixels, origin bottom left)
    };
    Type type = Type::Text;
    std::string text;
    int cursor = 0; // Composition: the IME's caret, in code points
    EditKey key = EditKey::None;
    bool shift = false; // Key: extend the selection
    Vector2 position;
};

/// Text entry for the one text field that has the focus: the platform's text input is on while
/// a field wants it (SDL_StartTextInput: the IME on desktop, the on-screen keyboard on a phone
/// and in a browser), and Input hands it each frame's typed text and editing keys.
class TextInput {
public:
    /// Turns the platform's text input on; `screenRect` (window pixels, origin bottom left) is
    /// where the field is, so an IME's candidate list and a phone's keyboard keep clear of it.
    /// `owner` is the field that takes it; a later start by another field takes it over.
    static void start(const void* owner, const Rect& screenRect);
    /// Only the field that has it can turn it off.
    static void stop(const void* owner);
    [[nodiscard]] static bool active();
    [[nodiscard]] static const void* owner();

    /// This frame's events (filled by Input at the start of the frame, only while active).
    [[nodiscard]] static const std::vector<TextInputEvent>& events();

    /// What turns the platform's text input on and off; the host's SDL backend by default
    /// does nothing (tests, headless runs): the events come from the queue either way.
    using Backend = std::function<void(bool on, const Rect& screenRect)>;
    static void setBackend(Backend backend);

    // Input's side.
    static void beginFrame();
    static void push(TextInputEvent event);
    static void reset();
};

/// The system clipboard, as plain UTF-8 text. Until a backend is set (the host sets SDL's) it
/// is a clipboard of this process only.
class Clipboard {
public:
    [[nodiscard]] static std::string get();
    static void set(const std::string& text);

    struct Backend {
        std::function<std::string()> get;
        std::function<void(const std::string&)> set;
    };
    /// An empty backend goes back to the process's own clipboard.
    static void setBackend(Backend backend);
};

} // namespace platform
