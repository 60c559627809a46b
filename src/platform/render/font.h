#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Texture2D;

enum class HorizontalAlign { Left, Center, Right };

/// A TrueType font file (SDL_ttf underneath). The file is read once; the font is opened at each
/// pixel size asked for and kept open, so text can be rendered crisp at any canvas scale.
/// `pointSize` is only the size it was loaded for (the default for callers without one).
class Font {
public:
    /// Reads a .ttf/.otf file. Null and one log line naming the file when it is missing or not
    /// a font.
    [[nodiscard]] static std::shared_ptr<Font> load(const std::string& path, int pointSize = 40);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    [[nodiscard]] const std::string& path() const { return m_path; }
    [[nodiscard]] int pointSize() const { return m_pointSize; }

    /// Distance between baselines at `pixelSize`.
    [[nodiscard]] int lineHeight(int pixelSize) const;
    /// Advance width of one line of UTF-8 text at `pixelSize`.
    [[nodiscard]] int measureWidth(std::string_view utf8, int pixelSize) const;
    [[nodiscard]] bool hasGlyph(char32_t codepoint) const;

    /// Splits UTF-8 text into lines no wider than `maxWidth` pixels (no limit when <= 0): at
    /// line breaks, between words where there are spaces, and between any two characters where
    /// there are none (Chinese). A single character wider than the limit gets a line of its own.
    [[nodiscard]] std::vector<std::string> wrap(std::string_view utf8, int pixelSize,
                                                int maxWidth) const;

    /// Renders the lines as white pixels whose alpha is the glyph coverage (tint by vertex
    /// colour), each line aligned within the widest. Null for empty text.
    [[nodiscard]] std::shared_ptr<Texture2D> render(const std::vector<std::string>& lines,
                                                    int pixelSize, HorizontalAlign align) const;

private:
    struct Impl;
    Font(std::string path, int pointSize, std::unique_ptr<Impl> impl);

    std::string m_path;
    int m_pointSize;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
