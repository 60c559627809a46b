#pragma once

#include "platform/ui/graphic.h"

#include <memory>
#include <string>

namespace platform {

class ComponentRegistry;
class Font;
class Texture2D;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// What happens to wrapped lines that do not fit the rect's height.
enum class VerticalWrapMode {
    Overflow, ///< drawn beyond the rect
    /// Only the whole lines that fit are drawn: the first ones for an upper alignment, the last
    /// ones for a lower (a log whose newest lines stay in view), the middle ones for a middle.
    Truncate,
};

/// A UTF-8 label inside its rect: wrapped at the rect's width, aligned by `alignment`, drawn in
/// its colour. The string is rendered at the pixel size it has on screen (font size times the
/// canvas scale) and kept until the text, font, size, rect or alignment change.
class Text : public Graphic {
public:
    static constexpr const char* kDefaultFontPath = "Fonts/InkpassSans";
    static constexpr int kDefaultFontSize = 40;

    Text() : Graphic(false) {}
    ~Text() override;

    [[nodiscard]] const std::string& text() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }
    /// Null uses the default font.
    [[nodiscard]] const std::shared_ptr<Font>& font() const { return m_font; }
    void setFont(std::shared_ptr<Font> font) { m_font = std::move(font); }
    /// In canvas units.
    [[nodiscard]] int fontSize() const { return m_fontSize; }
    void setFontSize(int size) { m_fontSize = size > 0 ? size : 1; }
    [[nodiscard]] TextAnchor alignment() const { return m_alignment; }
    void setAlignment(TextAnchor alignment) { m_alignment = alignment; }
    [[nodiscard]] VerticalWrapMode verticalOverflow() const { return m_verticalOverflow; }
    void setVerticalOverflow(VerticalWrapMode mode) { m_verticalOverflow = mode; }

    /// The font of texts without one: the one set here, else kDefaultFontPath + ".ttf" under
    /// the application's data path (loaded on first use; a missing file is logged once).
    /// Setting null goes back to that lookup.
    static void setDefaultFont(std::shared_ptr<Font> font);
    [[nodiscard]] static std::shared_ptr<Font> defaultFont();

    void populate(DrawList& list) override;

    /// The lines the last draw rendered (after wrapping and truncation), for layout checks.
    [[nodiscard]] int renderedLineCount() const { return m_lineCount; }
    /// The rendered string's texture, null before the first draw or for empty text.
    [[nodiscard]] const std::shared_ptr<Texture2D>& renderedTexture() const { return m_rendered; }

private:
    std::string m_text;
    std::shared_ptr<Font> m_font;
    int m_fontSize = kDefaultFontSize;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Overflow;

    // What m_rendered was made from.
    std::string m_renderedText;
    const Font* m_renderedFont = nullptr;
    int m_renderedPixelSize = 0;
    int m_renderedWidth = -1;
    int m_renderedHeight = -1; // the rect's height in pixels, when truncating
    TextAnchor m_renderedAlignment = TextAnchor::UpperLeft;
    VerticalWrapMode m_renderedOverflow = VerticalWrapMode::Overflow;
    std::shared_ptr<Texture2D> m_rendered;
    int m_lineCount = 0;
};

/// Scene-file fields: text, font, fontSize, color, alignment, verticalOverflow, raycastTarget.
void registerText(ComponentRegistry& registry);

} // namespace platform
