/*
 * Loads a font file into memory, opens it at each pixel size on demand, and measures, wraps and
 * draws text with it. Measuring and drawing get their face from Impl::face, which caches faces by
 * size, so a repeated size costs one map lookup. wrap decodes the text into tokens and fits them
 * into lines by measured width. render takes finished lines, draws each to its own surface and
 * stacks them into one texture. A size that cannot be opened yields 0, false or null instead of an
 * error.
 */
#include "platform/render/font.h"

#include "platform/core/debug_log.h"
#include "platform/core/text_file.h"
#include "platform/render/texture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace platform {

namespace {

constexpr int kMaxPixelSize = 512;

/// Decodes one UTF-8 sequence at `at`; advances `at`. Malformed bytes read as U+FFFD.
char32_t nextCodepoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    int length = 1;
    char32_t cp = lead;
    // Tested from the longest form down, since a four-byte lead would also pass the later tests.
    // Example: E4 B8 AD has lead 0xE4, so length is 3 and cp starts as 4; the two following bytes
    // add six bits each and give U+4E2D.
    if (lead >= 0xF0) {
        length = 4;
        cp = lead & 0x07U;
    } else if (lead >= 0xE0) {
        length = 3;
        cp = lead & 0x0FU;
    } else if (lead >= 0xC0) {
        length = 2;
        cp = lead & 0x1FU;
    } else if (lead >= 0x80) {
        ++at;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text uses up all that is left, so `at` never passes the
    // end and the callers' loops stop.
    if (at + static_cast<std::size_t>(length) > text.size()) {
        at = text.size();
        return 0xFFFD;
    }
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if ((byte & 0xC0U) != 0x80U) {
            // Skips only the bytes that fitted the sequence. The byte that did not fit starts the
            // next call, so a plain letter after a broken sequence is kept.
            at += static_cast<std::size_t>(i);
            return 0xFFFD;
        }
        cp = (cp << 6U) | (byte & 0x3FU);
    }
    at += static_cast<std::size_t>(length);
    return cp;
}

/// Scripts written without spaces: a line may break before or after any of their characters.
bool breaksAnywhere(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x2FFFF);
}

struct Token {
    std::string text;
    bool space = false;
};

// Each space, tab and break-anywhere character becomes a token of its own; other characters gather
// into words. "ab  c" gives "ab", " ", " ", "c". Tokens hold the source bytes, malformed ones
// included, so joining them restores the paragraph exactly.
std::vector<Token> tokenize(std::string_view paragraph) {
    std::vector<Token> tokens;
    bool inWord = false;
    for (std::size_t at = 0; at < paragraph.size();) {
        const std::size_t start = at;
        const char32_t cp = nextCodepoint(paragraph, at);
        const std::string_view bytes = paragraph.substr(start, at - start);
        if (cp == U' ' || cp == U'\t') {
            tokens.push_back(Token{std::string(bytes), true});
            inWord = false;
        } else if (breaksAnywhere(cp)) {
            tokens.push_back(Token{std::string(bytes), false});
            inWord = false;
        } else if (inWord) {
            // inWord is true only while the last token is an unfinished word, so back() exists and
            // is the one to extend.
            tokens.back().text.append(bytes);
        } else {
            tokens.push_back(Token{std::string(bytes), false});
            inWord = true;
        }
    }
    return tokens;
}

void trimTrailingSpaces(std::string& line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
        line.pop_back();
    }
}

} // namespace

struct Font::Impl {
    // Open faces keep reading from this memory, so it must not change or move while one of them
    // exists.
    std::vector<char> data;
    // Keyed by clamped pixel size. Mutable because const methods such as measureWidth open missing
    // sizes as they need them.
    mutable std::map<int, TTF_Font*> faces;

    // The body runs before the members are destroyed, so the faces close while `data` is still
    // there.
    ~Impl() {
        for (auto& [size, face] : faces) {
            TTF_CloseFont(face);
        }
    }

    /// The font opened at `pixelSize` (clamped to a sane range); null if FreeType refuses it.
    TTF_Font* face(int pixelSize) const {
        // Clamped before the lookup, so requests for 600 and 512 share one cached face.
        pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
        auto it = faces.find(pixelSize);
        if (it != faces.end()) {
            return it->second;
        }
        SDL_RWops* stream = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
        // The 1 hands the stream over to SDL_ttf, which closes it with the font, or at once if
        // opening fails. A failed size is not cached, so the next request for it tries again.
        TTF_Font* opened = stream != nullptr ? TTF_OpenFontRW(stream, 1, pixelSize) : nullptr;
        if (opened == nullptr) {
            return nullptr;
        }
        faces.emplace(pixelSize, opened);
        return opened;
    }
};

Font::Font(std::string path, int pointSize, std::unique_ptr<Impl> impl)
    : m_path(std::move(path)), m_pointSize(pointSize), m_impl(std::move(impl)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& path, int pointSize) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Debug::logError(std::string("Font: cannot start the font engine: ") + TTF_GetError());
        return nullptr;
    }
    const auto bytes = readTextFile(path);
    if (!bytes) {
        Debug::logError("Font: cannot open " + path);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->data.assign(bytes->begin(), bytes->end());
    const int size = std::clamp(pointSize, 1, kMaxPixelSize);
    // Opening one face is the test that the bytes are a font. It stays cached, ready for callers
    // that use the default size.
    if (impl->face(size) == nullptr) {
        Debug::logError("Font: " + path + " is not a readable font: " + TTF_GetError());
        return nullptr;
    }
    // Uses plain new because make_shared cannot reach the private constructor.
    return std::shared_ptr<Font>(new Font(path, size, std::move(impl)));
}

int Font::lineHeight(int pixelSize) const {
    TTF_Font* face = m_impl->face(pixelSize);
    return face != nullptr ? TTF_FontLineSkip(face) : 0;
}

int Font::measureWidth(std::string_view utf8, int pixelSize) const {
    TTF_Font* face = m_impl->face(pixelSize);
    if (face == nullptr || utf8.empty()) {
        return 0;
    }
    // SDL_ttf needs a zero-terminated string, which a string_view does not promise.
    const std::string text(utf8);
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(face, text.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

bool Font::hasGlyph(char32_t codepoint) const {
    // Any size would do, as the characters a font covers come from the file; the loaded size is
    // already open.
    TTF_Font* face = m_impl->face(m_pointSize);
    return face != nullptr && TTF_GlyphIsProvided32(face, static_cast<Uint32>(codepoint)) != 0;
}

// Works paragraph by paragraph, and each gives at least one line: empty text returns one empty
// line, and "a\n" returns "a" and "". A "\r\n" counts as one break. `line` and `lineWidth`
// describe the unfinished line and must change together.
std::vector<std::string> Font::wrap(std::string_view utf8, int pixelSize, int maxWidth) const {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (true) {
        const std::size_t end = utf8.find('\n', from);
        std::string_view paragraph =
            utf8.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
        if (!paragraph.empty() && paragraph.back() == '\r') {
            paragraph.remove_suffix(1);
        }
        if (maxWidth <= 0) {
            lines.emplace_back(paragraph);
        } else {
            std::string line;
            int lineWidth = 0;
            // Widths add up piece by piece; only near the limit is the whole line measured, so
            // kerning across pieces decides exactly where it matters and long texts stay cheap.
            auto tryAppend = [&](const std::string& piece, int pieceWidth) {
                // With maxWidth 100, a line of 60 and a piece of 30 make 90 and pass unmeasured.
                // From 99 on, the joined text is measured and the exact width decides.
                const int estimate = lineWidth + pieceWidth;
                int exact = estimate;
                if (estimate + 2 > maxWidth) {
                    exact = measureWidth(line + piece, pixelSize);
                    if (exact > maxWidth) {
                        return false;
                    }
                }
                line += piece;
                lineWidth = exact;
                return true;
            };
            auto breakLine = [&] {
                // Spaces at a break are cut, so they do not widen the rendered line or shift its
                // alignment.
                trimTrailingSpaces(line);
                lines.push_back(std::move(line));
                line.clear();
                lineWidth = 0;
            };
            auto place = [&](const std::string& word) {
                // A word wider than the line is split between characters.
                for (std::size_t at = 0; at < word.size();) {
                    const std::size_t start = at;
                    (void)nextCodepoint(word, at);
                    const std::string piece = word.substr(start, at - start);
                    const int pieceWidth = measureWidth(piece, pixelSize);
                    // A piece that does not fit ends the line and then starts the next one. With
                    // maxWidth 25 and characters 10 wide, a five-character word gives lines of
                    // two, two and one; the last stays open for the next word.
                    if (!line.empty() && !tryAppend(piece, pieceWidth)) {
                        breakLine();
                    }
                    if (line.empty()) {
                        line = piece;
                        lineWidth = pieceWidth;
                    }
                }
            };
            for (const Token& token : tokenize(paragraph)) {
                const int tokenWidth = measureWidth(token.text, pixelSize);
                if (token.space) {
                    // Spaces are added without a width test, because the next word decides whether
                    // the line breaks. At the start of a line they are dropped, so leading spaces
                    // vanish when there is a width limit.
                    if (!line.empty()) {
                        line += token.text;
                        lineWidth += tokenWidth;
                    }
                    continue;
                }
                if (!line.empty() && tryAppend(token.text, tokenWidth)) {
                    continue;
                }
                if (!line.empty()) {
                    breakLine();
                }
                if (tokenWidth <= maxWidth) {
                    line = token.text;
                    lineWidth = tokenWidth;
                } else {
                    place(token.text);
                }
            }
            trimTrailingSpaces(line);
            lines.push_back(std::move(line));
        }
        if (end == std::string_view::npos) {
            break;
        }
        from = end + 1;
    }
    return lines;
}

std::shared_ptr<Texture2D> Font::render(const std::vector<std::string>& lines, int pixelSize,
                                        HorizontalAlign align) const {
    TTF_Font* face = m_impl->face(pixelSize);
    if (face == nullptr || lines.empty()) {
        return nullptr;
    }
    // One entry per line, null for an empty or failed one, so that index i still tells the line's
    // place in the texture.
    std::vector<SDL_Surface*> rendered;
    int widest = 0;
    for (const std::string& line : lines) {
        SDL_Surface* surface = nullptr;
        if (!line.empty()) {
            SDL_Surface* blended =
                TTF_RenderUTF8_Blended(face, line.c_str(), SDL_Color{255, 255, 255, 255});
            if (blended != nullptr) {
                // The copy into Color32 below reads four bytes per pixel as R, G, B, A, the order
                // this format has on little-endian machines.
                surface = SDL_ConvertSurfaceFormat(blended, SDL_PIXELFORMAT_ABGR8888, 0);
                SDL_FreeSurface(blended);
            }
        }
        if (surface != nullptr) {
            widest = std::max(widest, surface->w);
        }
        rendered.push_back(surface);
    }
    // No line gave any pixels. SDL_FreeSurface accepts the null entries.
    if (widest == 0) {
        for (SDL_Surface* s : rendered) {
            SDL_FreeSurface(s);
        }
        return nullptr;
    }
    const int lineSkip = std::max(TTF_FontLineSkip(face), 1);
    const int height = lineSkip * static_cast<int>(lines.size());
    // The clear background is white too, so filtering at glyph edges blends only alpha and adds no
    // dark fringe.
    auto texture = std::make_shared<Texture2D>(widest, height, Color32{255, 255, 255, 0});
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* s = rendered[i];
        if (s == nullptr) {
            continue;
        }
        int left = 0;
        if (align == HorizontalAlign::Center) {
            left = (widest - s->w) / 2;
        } else if (align == HorizontalAlign::Right) {
            left = widest - s->w;
        }
        const int top = static_cast<int>(i) * lineSkip;
        const auto* bytes = static_cast<const std::uint8_t*>(s->pixels);
        // A surface can be taller than the line skip; rows that would fall below the texture are
        // cut.
        for (int row = 0; row < s->h && top + row < height; ++row) {
            // With two lines and a skip of 30, height is 60, and the top row of the second line
            // lands at y = 60 - 1 - 30 = 29.
            const int y = height - 1 - (top + row); // texture rows count from the bottom
            for (int x = 0; x < s->w; ++x) {
                Color32 c;
                std::memcpy(&c, bytes + static_cast<std::ptrdiff_t>(row) * s->pitch + x * 4, 4);
                // Clear pixels are skipped so that, where surfaces overlap, one line does not
                // erase the descenders of the line above.
                if (c.a != 0) {
                    texture->setPixel(left + x, y, Color32{255, 255, 255, c.a});
                }
            }
        }
        SDL_FreeSurface(s);
    }
    texture->setName("text");
    return texture;
}

} // namespace platform
