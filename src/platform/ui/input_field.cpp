/*
 * Runs a one-line text box from the platform's text input events. While the field has the focus,
 * update() feeds each event to apply(), which changes either the composition or the edited text,
 * and refresh() then derives the shown text, placeholder, caret and selection from that state.
 * Edits compare the text with a copy taken beforehand, so listeners are told only of real
 * differences. The focus flag goes with ownership of TextInput: activate() claims it, deactivate()
 * lets it go, and update() drops the focus once another owner is found.
 */
#include "platform/ui/input_field.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/registry/component_registry.h"
#include "platform/render/font.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_input.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Null when the object has a plain transform, so callers check the result or, like worldXAt(),
// rely on a check already made.
RectTransform* rectOf(Component& component) {
    return dynamic_cast<RectTransform*>(&component.transform());
}

/// The box of a rect transform in world space (axis-aligned; fields are not rotated).
Rect worldBox(const RectTransform& rect) {
    // Corners 0 and 2 are opposite ones, and corner 0 is taken as the box's origin.
    Vector2 corners[4];
    rect.getWorldCorners2D(corners);
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

} // namespace

void InputField::setText(const std::string& text) {
    const std::string before = m_edit.text();
    m_edit.setText(text);
    changed(before);
    refresh();
}

void InputField::setCharacterLimit(int limit) {
    const std::string before = m_edit.text();
    // Zero and negative limits both mean no limit; the cast would turn a negative one into a huge
    // count.
    m_edit.setLimit(limit > 0 ? static_cast<std::size_t>(limit) : 0U);
    changed(before);
}

void InputField::changed(const std::string& before) {
    if (m_edit.text() != before) {
        m_onValueChanged.emit(this, m_edit.text());
    }
}

void InputField::activate() {
    // A press on a field that already has the focus leaves the blink and the text input as they
    // are.
    if (m_focused) {
        return;
    }
    m_focused = true;
    m_blink = 0;
    const RectTransform* rect = rectOf(*this);
    TextInput::start(this, rect != nullptr ? worldBox(*rect) : Rect{});
    refresh();
}

void InputField::deactivate() {
    if (!m_focused) {
        return;
    }
    m_focused = false;
    // Text still being composed is dropped, not committed.
    m_composition.clear();
    TextInput::stop(this);
    refresh();
}

void InputField::onPointerDown(PointerEventData& /*eventData*/) {
    activate();
}

bool InputField::pressedElsewhere(Vector2 at) const {
    const RectTransform* rect = rectOf(const_cast<InputField&>(*this));
    // Without a rect every press counts as elsewhere and ends the focus.
    return rect == nullptr || !rect->containsWorldPoint(at);
}

void InputField::update() {
    if (!m_focused) {
        return;
    }
    if (TextInput::owner() != this) {
        deactivate(); // another field took the text input
        return;
    }
    // A submit ends the focus, which drops the rest of the list: work on a copy.
    const std::vector<TextInputEvent> events = TextInput::events();
    for (const TextInputEvent& event : events) {
        // A submit or a press outside can end the focus partway through; the events after it are
        // not applied.
        if (!m_focused) {
            break;
        }
        apply(event);
    }
    m_blink += Time::deltaTime();
    refresh();
}

void InputField::apply(const TextInputEvent& event) {
    switch (event.type) {
    case TextInputEvent::Type::Text: {
        m_composition.clear();
        type(event.text);
        break;
    }
    case TextInputEvent::Type::Composition:
        m_composition = TextEdit::sanitized(event.text, 0);
        m_compositionCursor = std::max(event.cursor, 0);
        break;
    case TextInputEvent::Type::Key:
        applyKey(event);
        break;
    case TextInputEvent::Type::Press:
        if (pressedElsewhere(event.position)) {
            deactivate();
        }
        // Returns instead of breaking, so a press inside the field does not restart the blink.
        return;
    }
    m_blink = 0; // the caret shows while typing
}

void InputField::type(std::string_view text) {
    std::string line;
    for (const char c : text) {
        // Compared as unsigned, so the bytes of multi-byte UTF-8 characters, all 0x80 or above,
        // pass through unchanged. A CR LF pair becomes two spaces.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n' || c == '\r' || c == '\t') {
            line.push_back(' ');
        } else if (u >= 0x20U && u != 0x7FU) {
            line.push_back(c);
        }
    }
    // Input of nothing but dropped control characters must not reach insert(), so it leaves the
    // text and the selection alone.
    if (line.empty()) {
        return;
    }
    const std::string before = m_edit.text();
    m_edit.insert(line);
    changed(before);
}

void InputField::applyKey(const TextInputEvent& event) {
    if (!m_composition.empty()) {
        return; // the IME is using the keys
    }
    const std::string before = m_edit.text();
    switch (event.key) {
    case EditKey::Backspace:
        m_edit.backspace();
        break;
    case EditKey::Delete:
        m_edit.erase();
        break;
    case EditKey::Left:
        m_edit.left(event.shift);
        break;
    case EditKey::Right:
        m_edit.right(event.shift);
        break;
    case EditKey::Home:
        m_edit.home(event.shift);
        break;
    case EditKey::End:
        m_edit.end(event.shift);
        break;
    case EditKey::Submit:
        // Listeners run while the field still has the focus and its text. The return skips
        // changed(), since a listener that empties the field through setText() has already
        // reported that.
        m_onSubmit.emit(this, m_edit.text());
        deactivate();
        return;
    case EditKey::SelectAll:
        m_edit.selectAll();
        break;
    case EditKey::Copy:
    case EditKey::Cut:
        // Without a selection the clipboard keeps what it holds. A cut copies first, then relies
        // on backspace() removing the selected text.
        if (m_edit.hasSelection()) {
            Clipboard::set(m_edit.selectedText());
            if (event.key == EditKey::Cut) {
                m_edit.backspace();
            }
        }
        break;
    case EditKey::Paste:
        type(Clipboard::get());
        break;
    case EditKey::None:
        break;
    }
    changed(before);
}

// Needs a textComponent with a RectTransform, which refresh() checks as canPlace, and an offset no
// larger than the shown text, or substr throws. The prefix is measured in local units and scaled
// to world: 40 units in a rect 200 wide locally and 300 in the world lie 60 from its left edge.
float InputField::worldXAt(const std::string& shown, std::size_t offset) const {
    const RectTransform* rect = rectOf(*textComponent);
    const Rect box = worldBox(*rect);
    const std::shared_ptr<Font> font =
        textComponent->font() ? textComponent->font() : Text::defaultFont();
    const float local = rect->rect().width;
    const float scale = local > 0 ? box.width / local : 1.0F;
    const int width = font ? font->measureWidth(std::string_view(shown).substr(0, offset),
                                                textComponent->fontSize())
                           : 0;
    return box.x + static_cast<float>(width) * scale;
}

void InputField::refresh() {
    const std::string& typed = m_edit.text();
    // The composition shows at the caret, in place of the selection it will replace.
    std::string shown = typed;
    std::size_t caretAt = m_edit.caret();
    if (!m_composition.empty()) {
        const std::size_t from = m_edit.selectionStart();
        shown = typed.substr(0, from) + m_composition + typed.substr(m_edit.selectionEnd());
        caretAt = from;
        std::size_t points = 0;
        // Turns the IME's cursor from code points into bytes by counting lead bytes. With "né"
        // composed at byte 3 and the cursor at 2, the loop stops at byte 5, inside the é, and the
        // next loop moves on to 6. A cursor past the end stops at the composition's end.
        for (std::size_t i = 0;
             i < m_composition.size() && points < static_cast<std::size_t>(m_compositionCursor);
             ++i) {
            if ((static_cast<unsigned char>(m_composition[i]) & 0xC0U) != 0x80U) {
                ++points;
            }
            caretAt = from + i + 1;
        }
        while (caretAt < shown.size() &&
               (static_cast<unsigned char>(shown[caretAt]) & 0xC0U) == 0x80U) {
            ++caretAt;
        }
    }
    if (textComponent) {
        textComponent->setText(shown);
    }
    // Tests the shown text, not the typed one, so a composition in an empty field hides the
    // placeholder too.
    if (placeholder) {
        placeholder->gameObject().setActive(shown.empty());
    }
    const bool canPlace = textComponent && rectOf(*textComponent) != nullptr;
    if (caret) {
        // The caret is on for the first half of each one-second cycle: a blink time of 1.3 shows
        // it, 0.7 hides it.
        const bool on = m_focused && canPlace &&
                        std::fmod(m_blink, 2.0F * kCaretBlinkSeconds) < kCaretBlinkSeconds;
        caret->gameObject().setActive(on);
        if (on) {
            const Vector3 at = caret->position();
            caret->setPosition({worldXAt(shown, caretAt), at.y, at.z});
        }
    }
    if (selection) {
        // The selection's offsets count bytes of the typed text, which match the shown text only
        // while nothing is being composed.
        const bool on = m_focused && canPlace && m_edit.hasSelection() && m_composition.empty();
        selection->gameObject().setActive(on);
        if (on) {
            const float from = worldXAt(shown, m_edit.selectionStart());
            const float to = worldXAt(shown, m_edit.selectionEnd());
            const Rect box = worldBox(*selection);
            const float scale =
                selection->rect().width > 0 ? box.width / selection->rect().width : 1.0F;
            // The size is in local units, so the world distance is divided by the scale: from 100
            // to 160 at scale 1.5 gives 40.
            selection->setSizeDelta(
                {(to - from) / (scale > 0 ? scale : 1.0F), selection->sizeDelta().y});
            const Vector3 at = selection->position();
            // The box's pivot decides where its middle is.
            const float pivotX = selection->pivot().x;
            selection->setPosition({from + (to - from) * pivotX, at.y, at.z});
        }
    }
}

void registerInputField(ComponentRegistry& registry) {
    // Text and limit go through their setters, so loading can call refresh() before the four
    // references are set; it checks each of them before use.
    registry.add<InputField>("InputField")
        .field("text", &InputField::setText)
        .field("characterLimit", &InputField::setCharacterLimit)
        .field("textComponent", &InputField::textComponent)
        .field("placeholder", &InputField::placeholder)
        .field("caret", &InputField::caret)
        .field("selection", &InputField::selection);
}

} // namespace platform
