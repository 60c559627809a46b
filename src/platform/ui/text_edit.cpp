/*
 * Edits one line of UTF-8 by byte offsets while keeping the caret and anchor on code point
 * boundaries. Incoming text passes through sanitized, which relies on sequenceLength to accept or
 * drop bytes, so the stored text stays well formed. Because of that, previous and next can find a
 * boundary just by skipping continuation bytes. Deleting and typing both go through
 * removeSelection, and caret movement goes through moveTo, which decides whether the anchor
 * follows.
 */
#include "platform/ui/text_edit.h"

#include <algorithm>

namespace platform {
namespace {

// Bytes 0x80 to 0xBF carry the top bits 10 and never start a code point, so a byte that fails this
// test marks a boundary in valid text.
bool isContinuation(unsigned char c) {
    return (c & 0xC0U) == 0x80U;
}

/// The length of the well-formed sequence at `at`, or 0.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
    // The caller must pass `at` below the text's size, since the lead byte is read unchecked.
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    if (lead < 0x80U) {
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2U && lead <= 0xDFU) {
        length = 2;
    } else if (lead >= 0xE0U && lead <= 0xEFU) {
        length = 3;
    } else if (lead >= 0xF0U && lead <= 0xF4U) {
        length = 4;
    } else {
        return 0;
    }
    // Checked before the loop so that a sequence cut off by the end of the text is rejected
    // without reading past it.
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[at + i]))) {
            return 0;
        }
    }
    // Length is at least 2 here, so this byte exists and is already known to be a continuation.
    const auto second = static_cast<unsigned char>(text[at + 1]);
    // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not text.
    if ((lead == 0xE0U && second < 0xA0U) || (lead == 0xEDU && second > 0x9FU) ||
        (lead == 0xF0U && second < 0x90U) || (lead == 0xF4U && second > 0x8FU)) {
        return 0;
    }
    return length;
}

} // namespace

std::string TextEdit::sanitized(std::string_view text, std::size_t maxCodePoints) {
    std::string out;
    out.reserve(text.size());
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequenceLength(text, at);
        if (length == 0) {
            // Skips one byte only, so valid text after a broken lead survives: E2 82 41 loses E2,
            // then the stray 82, and keeps the 41 ("A").
            ++at;
            continue;
        }
        if (maxCodePoints != 0 && count == maxCodePoints) {
            break;
        }
        out.append(text.substr(at, length));
        ++count;
        at += length;
    }
    return out;
}

std::size_t TextEdit::codePoints(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return !isContinuation(static_cast<unsigned char>(c));
    }));
}

void TextEdit::setText(std::string_view text) {
    m_text = sanitized(text, m_limit);
    m_caret = m_anchor = m_text.size();
}

void TextEdit::setLimit(std::size_t codePoints) {
    m_limit = codePoints;
    // Text already within the new limit keeps its caret and selection; only a cut sends the caret
    // to the end.
    if (m_limit != 0 && TextEdit::codePoints(m_text) > m_limit) {
        setText(m_text);
    }
}

std::size_t TextEdit::selectionStart() const {
    return std::min(m_caret, m_anchor);
}

std::size_t TextEdit::selectionEnd() const {
    return std::max(m_caret, m_anchor);
}

std::string TextEdit::selectedText() const {
    return m_text.substr(selectionStart(), selectionEnd() - selectionStart());
}

void TextEdit::removeSelection() {
    const std::size_t from = selectionStart();
    m_text.erase(from, selectionEnd() - from);
    m_caret = m_anchor = from;
}

void TextEdit::insert(std::string_view text) {
    // The selection goes first so its code points free up room. With limit 5 and "cd" selected in
    // "abcd", 2 remain, room is 3, and typing "wxyz" inserts "wxy".
    removeSelection();
    std::size_t room = 0; // 0: no limit
    if (m_limit != 0) {
        const std::size_t used = codePoints(m_text);
        // Returning here also keeps a room of 0 from reaching sanitized, where it would mean no
        // limit.
        if (used >= m_limit) {
            return;
        }
        room = m_limit - used;
    }
    const std::string typed = sanitized(text, room);
    m_text.insert(m_caret, typed);
    m_caret += typed.size();
    m_anchor = m_caret;
}

void TextEdit::backspace() {
    if (!hasSelection()) {
        // Selects the code point before the caret so one removal path serves both cases; at the
        // start the selection stays empty and nothing is erased.
        m_anchor = previous(m_caret);
    }
    removeSelection();
}

void TextEdit::erase() {
    if (!hasSelection()) {
        m_anchor = next(m_caret);
    }
    removeSelection();
}

std::size_t TextEdit::previous(std::size_t at) const {
    if (at == 0) {
        return 0;
    }
    --at;
    while (at > 0 && isContinuation(static_cast<unsigned char>(m_text[at]))) {
        --at;
    }
    return at;
}

std::size_t TextEdit::next(std::size_t at) const {
    if (at >= m_text.size()) {
        return m_text.size();
    }
    ++at;
    while (at < m_text.size() && isContinuation(static_cast<unsigned char>(m_text[at]))) {
        ++at;
    }
    return at;
}

void TextEdit::moveTo(std::size_t at, bool select) {
    m_caret = at;
    if (!select) {
        m_anchor = at;
    }
}

void TextEdit::left(bool select) {
    // Collapsing uses up the key press: the caret lands on the selection's edge without moving a
    // further code point.
    if (hasSelection() && !select) {
        moveTo(selectionStart(), false);
        return;
    }
    moveTo(previous(m_caret), select);
}

void TextEdit::right(bool select) {
    if (hasSelection() && !select) {
        moveTo(selectionEnd(), false);
        return;
    }
    moveTo(next(m_caret), select);
}

void TextEdit::home(bool select) {
    moveTo(0, select);
}

void TextEdit::end(bool select) {
    moveTo(m_text.size(), select);
}

void TextEdit::selectAll() {
    m_anchor = 0;
    m_caret = m_text.size();
}

} // namespace platform
