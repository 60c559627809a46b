#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

/// A line of UTF-8 text being edited: the text, the caret and the selection's other end (the
/// anchor), both byte offsets that always sit on code point boundaries. Edits replace the
/// selection when there is one. `limit` caps the length in code points (0: none).
class TextEdit {
public:
    [[nodiscard]] const std::string& text() const { return m_text; }
    /// Replaces the text (cut to the limit, invalid UTF-8 dropped); the caret goes to its end.
    void setText(std::string_view text);
    [[nodiscard]] std::size_t caret() const { return m_caret; }
    [[nodiscard]] std::size_t anchor() const { return m_anchor; }
    [[nodiscard]] bool hasSelection() const { return m_caret != m_anchor; }
    [[nodiscard]] std::size_t selectionStart() const;
    [[nodiscard]] std::size_t selectionEnd() const;
    [[nodiscard]] std::string selectedText() const;
    [[nodiscard]] std::size_t limit() const { return m_limit; }
    void setLimit(std::size_t codePoints);

    /// Types `text` at the caret, over the selection; what passes the limit is dropped.
    void insert(std::string_view text);
    /// Erases the selection, else the code point before (backspace) or after (erase) the caret.
    void backspace();
    void erase();
    /// Moves the caret a code point, or to either end; with `select` the anchor stays, so the
    /// selection grows or shrinks, else a selection collapses (left and right to its edge).
    void left(bool select);
    void right(bool select);
    void home(bool select);
    void end(bool select);
    void selectAll();

    /// Code points in `text` (a valid UTF-8 string).
    [[nodiscard]] static std::size_t codePoints(std::string_view text);
    /// `text` with invalid sequences dropped, cut after `maxCodePoints` (0: all).
    [[nodiscard]] static std::string sanitized(std::string_view text, std::size_t maxCodePoints);

private:
    [[nodiscard]] std::size_t previous(std::size_t at) const;
    [[nodiscard]] std::size_t next(std::size_t at) const;
    void moveTo(std::size_t at, bool select);
    void removeSelection();

    std::string m_text;
    std::size_t m_caret = 0;
    std::size_t m_anchor = 0;
    std::size_t m_limit = 0;
};

} // namespace platform
