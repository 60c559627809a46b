/*
 * Holds the process-wide state behind text entry and the clipboard, each in a function-local
 * static created on first use. A field calls start to become owner, pushed events queue up while
 * entry is active, and beginFrame empties the queue, so it must run before the frame's pushes.
 */
#include "platform/ui/text_input.h"

#include <utility>

namespace platform {
namespace {

struct TextInputState {
    bool active = false;
    const void* owner = nullptr;
    std::vector<TextInputEvent> events;
    TextInput::Backend backend;
};

TextInputState& textState() {
    static TextInputState s;
    return s;
}

struct ClipboardState {
    std::string own;
    Clipboard::Backend backend;
};

ClipboardState& clipboardState() {
    static ClipboardState s;
    return s;
}

} // namespace

void TextInput::start(const void* owner, const Rect& screenRect) {
    TextInputState& s = textState();
    s.active = true;
    s.owner = owner;
    if (s.backend) {
        s.backend(true, screenRect);
    }
}

void TextInput::stop(const void* owner) {
    TextInputState& s = textState();
    // A field that lost the entry to a later start may still call stop; the owner check keeps it
    // from switching off its successor.
    if (!s.active || s.owner != owner) {
        return;
    }
    s.active = false;
    s.owner = nullptr;
    s.events.clear();
    if (s.backend) {
        s.backend(false, {});
    }
}

bool TextInput::active() {
    return textState().active;
}

const void* TextInput::owner() {
    return textState().owner;
}

const std::vector<TextInputEvent>& TextInput::events() {
    return textState().events;
}

void TextInput::setBackend(Backend backend) {
    textState().backend = std::move(backend);
}

void TextInput::beginFrame() {
    textState().events.clear();
}

void TextInput::push(TextInputEvent event) {
    TextInputState& s = textState();
    if (s.active) {
        s.events.push_back(std::move(event));
    }
}

// Clears the entry state without calling the backend, which also stays installed.
void TextInput::reset() {
    TextInputState& s = textState();
    s.active = false;
    s.owner = nullptr;
    s.events.clear();
}

std::string Clipboard::get() {
    ClipboardState& s = clipboardState();
    // get and set test their own function separately, so a backend that has only one of them
    // leaves the other on the process's own text.
    return s.backend.get ? s.backend.get() : s.own;
}

void Clipboard::set(const std::string& text) {
    ClipboardState& s = clipboardState();
    if (s.backend.set) {
        s.backend.set(text);
    } else {
        s.own = text;
    }
}

void Clipboard::setBackend(Backend backend) {
    clipboardState().backend = std::move(backend);
}

} // namespace platform
