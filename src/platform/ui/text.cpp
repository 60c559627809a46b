/*
 * Lays out a string, renders it into a single texture and draws that as one quad. populate() works
 * out the glyph size from the world scale and the screen density, and has the font wrap and render
 * again only when an input of the picture has changed. The picture is then scaled back to local
 * units, placed by the alignment and shifted onto whole output pixels. Texts without their own
 * font share one default font, loaded on first need.
 */
#include "platform/ui/text.h"

#include "platform/core/application.h"
#include "platform/core/debug_log.h"
#include "platform/registry/component_registry.h"
#include "platform/render/draw_list.h"
#include "platform/render/font.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace platform {

namespace {

// `tried` tells "not loaded yet" from "loading failed", as `font` is null in both cases.
struct DefaultFont {
    std::shared_ptr<Font> font;
    bool tried = false;
};

DefaultFont& defaultFontState() {
    static DefaultFont state;
    return state;
}

HorizontalAlign horizontalOf(TextAnchor anchor) {
    switch (anchor) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return HorizontalAlign::Center;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return HorizontalAlign::Right;
    default:
        return HorizontalAlign::Left;
    }
}

/// 0 lower, 1 middle, 2 upper.
int verticalOf(TextAnchor anchor) {
    // Needs the enumerators numbered row by row, three to a row, as in the choice list of
    // registerText(). MiddleRight is 5, row 1, giving 1; LowerLeft is 6, row 2, giving 0.
    const int row = static_cast<int>(anchor) / 3; // rows run upper, middle, lower
    return 2 - row;
}

/// The wrapped lines of `text` that fit `maxLines`, picked by the vertical alignment. Only the
/// paragraphs that can show are wrapped, so a long log stays cheap to lay out.
std::vector<std::string> truncatedLines(const Font& font, std::string_view text, int pixelSize,
                                        int wrapWidth, std::size_t maxLines, int vertical) {
    // Views into `text`, split at newlines without copying. A trailing newline adds an empty last
    // paragraph: "a\n" gives "a" and "".
    std::vector<std::string_view> paragraphs;
    for (std::size_t from = 0;;) {
        const std::size_t end = text.find('\n', from);
        paragraphs.push_back(text.substr(from, end == std::string_view::npos ? end : end - from));
        if (end == std::string_view::npos) {
            break;
        }
        from = end + 1;
    }
    std::vector<std::string> lines;
    // Happens when the rect is lower than a single line.
    if (maxLines == 0) {
        return lines;
    }
    if (vertical == 0) { // lower: the last lines, wrapped from the end
        std::vector<std::vector<std::string>> tail;
        std::size_t count = 0;
        // Walks from the last paragraph upwards and stops once enough lines are gathered; the
        // second loop puts the paragraphs back in reading order.
        for (auto p = paragraphs.rbegin(); p != paragraphs.rend() && count < maxLines; ++p) {
            tail.push_back(font.wrap(*p, pixelSize, wrapWidth));
            count += tail.back().size();
        }
        for (auto p = tail.rbegin(); p != tail.rend(); ++p) {
            lines.insert(lines.end(), p->begin(), p->end());
        }
        // Only the earliest wrapped paragraph can overshoot, so the surplus comes off the front.
        // With room for 3 lines and two paragraphs of 2 lines each, the first of the 4 goes.
        if (lines.size() > maxLines) {
            lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(maxLines));
        }
        return lines;
    }
    if (vertical == 2) { // upper: the first lines
        for (std::string_view p : paragraphs) {
            if (lines.size() >= maxLines) {
                break;
            }
            for (std::string& line : font.wrap(p, pixelSize, wrapWidth)) {
                lines.push_back(std::move(line));
            }
        }
        // The last wrapped paragraph may overshoot the limit. The min() keeps resize() from
        // padding a short text with blank lines.
        lines.resize(std::min(lines.size(), maxLines));
        return lines;
    }
    // The middle is known only from the total line count, so here the whole text is wrapped. With
    // 10 lines and room for 5, cut is 2: two lines go from the top and three from the bottom.
    lines = font.wrap(text, pixelSize, wrapWidth); // middle: the middle ones
    if (lines.size() > maxLines) {
        const auto cut = static_cast<std::ptrdiff_t>((lines.size() - maxLines) / 2);
        lines.erase(lines.begin(), lines.begin() + cut);
        lines.resize(maxLines);
    }
    return lines;
}

} // namespace

Text::~Text() = default;

void Text::setDefaultFont(std::shared_ptr<Font> font) {
    DefaultFont& state = defaultFontState();
    // Read before the move below empties `font`. Passing null clears the flag, so the next
    // defaultFont() call loads the file again.
    state.tried = font != nullptr;
    state.font = std::move(font);
}

std::shared_ptr<Font> Text::defaultFont() {
    DefaultFont& state = defaultFontState();
    if (!state.tried) {
        // Set whatever the outcome, so a failed load is not repeated on each populate().
        state.tried = true;
        state.font =
            Font::load(Application::dataPath() + "/" + kDefaultFontPath + ".ttf", kDefaultFontSize);
    }
    return state.font;
}

void Text::populate(DrawList& list) {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr || m_text.empty()) {
        return;
    }
    const Color32 color = Color32::fromColor(drawColor());
    if (color.a == 0) {
        return;
    }
    std::shared_ptr<Font> font = m_font ? m_font : defaultFont();
    if (!font) {
        return;
    }
    const Matrix4x4& world = rt->localToWorldMatrix();
    // Output pixels per canvas unit: the glyphs are rasterised at the screen's density, as
    // sharp as the pictures, and drawn back at window size.
    const float density = Screen::pixelDensity();
    // Measured along the local x axis, so rotation does not change it. A world scale of 1.5 at
    // density 2 gives 3, and font size 20 is then rendered at 60 pixels.
    const float scale = world.multiplyVector({1, 0, 0}).magnitude() * density;
    // The picture's size is divided by this scale further down, so a collapsed transform has to
    // stop here.
    if (scale < 1e-6F) {
        return;
    }
    const Rect rect = rt->rect();
    const int pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(m_fontSize) * scale)));
    // The 0.01 absorbs float error before the floor: a width computed as 299.999 still counts as
    // 300 pixels and does not wrap a line early.
    const int wrapWidth = std::max(1, static_cast<int>(std::floor(rect.width * scale + 0.01F)));
    const bool truncate = m_verticalOverflow == VerticalWrapMode::Truncate;
    // Overflowing text uses -1, which no real height equals, so a change of the rect's height
    // alone does not render it again.
    const int heightPixels =
        truncate ? std::max(0, static_cast<int>(std::floor(rect.height * scale + 0.01F))) : -1;
    // Everything the picture depends on. Colour and position are missing on purpose, as they are
    // applied to the quad and can change without a new render.
    if (m_renderedText != m_text || m_renderedFont != font.get() ||
        m_renderedPixelSize != pixelSize || m_renderedWidth != wrapWidth ||
        m_renderedHeight != heightPixels || m_renderedAlignment != m_alignment ||
        m_renderedOverflow != m_verticalOverflow) {
        std::vector<std::string> lines;
        if (truncate) {
            // At least 1, as it divides the height below: 100 pixels with a line height of 24
            // leave room for 4 lines.
            const int lineSkip = std::max(1, font->lineHeight(pixelSize));
            lines = truncatedLines(*font, m_text, pixelSize, wrapWidth,
                                   static_cast<std::size_t>(heightPixels / lineSkip),
                                   verticalOf(m_alignment));
        } else {
            lines = font->wrap(m_text, pixelSize, wrapWidth);
        }
        m_rendered = font->render(lines, pixelSize, horizontalOf(m_alignment));
        m_lineCount = static_cast<int>(lines.size());
        m_renderedText = m_text;
        m_renderedFont = font.get();
        m_renderedPixelSize = pixelSize;
        m_renderedWidth = wrapWidth;
        m_renderedHeight = heightPixels;
        m_renderedAlignment = m_alignment;
        m_renderedOverflow = m_verticalOverflow;
    }
    // The keys above are stored even when rendering gave nothing, so it is not attempted again
    // until one of them changes.
    if (!m_rendered) {
        return;
    }
    // Back from output pixels to local units: 300 pixels at scale 3 are 100 units.
    const float w = static_cast<float>(m_rendered->width()) / scale;
    const float h = static_cast<float>(m_rendered->height()) / scale;
    float x0 = rect.xMin();
    if (horizontalOf(m_alignment) == HorizontalAlign::Center) {
        x0 = rect.center().x - w * 0.5F;
    } else if (horizontalOf(m_alignment) == HorizontalAlign::Right) {
        x0 = rect.xMax() - w;
    }
    const int vertical = verticalOf(m_alignment);
    // y points up, so lower text starts at the rect's bottom edge and upper text hangs from yMax.
    float y0 = rect.yMin();
    if (vertical == 2) {
        y0 = rect.yMax() - h;
    } else if (vertical == 1) {
        y0 = rect.center().y - h * 0.5F;
    }
    // Unless truncating, lines that do not fit the rect's height overflow it rather than vanish.
    const Vector3 local[4] = {{x0, y0, 0}, {x0, y0 + h, 0}, {x0 + w, y0 + h, 0}, {x0 + w, y0, 0}};
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = toVector2(world.multiplyPoint3x4(local[i]));
    }
    // Glyphs were rendered for whole pixels: land them on whole pixels so they stay sharp.
    const Vector2 snap{std::round(corners[0].x * density) / density - corners[0].x,
                       std::round(corners[0].y * density) / density - corners[0].y};
    for (Vector2& c : corners) {
        c += snap;
    }
    list.addQuad(m_rendered.get(), corners, color);
}

void registerText(ComponentRegistry& registry) {
    registry.add<Text>("Text")
        .field("text", &Text::setText)
        .field("fontSize", &Text::setFontSize)
        .field("font",
               [](Text& text, FieldReader& r) {
                   // Reads the font with the size the text has at this moment. A failed read keeps
                   // the current font.
                   if (auto font = r.readFont(text.fontSize())) {
                       text.setFont(std::move(font));
                   }
               })
        .field("color", &Text::setColor)
        .field("alignment",
               [](Text& text, FieldReader& r) {
                   // The index of the name is cast straight to the enum, so this order has to
                   // match the enumerators of TextAnchor.
                   if (auto choice = r.readChoice({"UpperLeft", "UpperCenter", "UpperRight",
                                                   "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                   "LowerLeft", "LowerCenter", "LowerRight"})) {
                       text.setAlignment(static_cast<TextAnchor>(*choice));
                   }
               })
        .field("verticalOverflow",
               [](Text& text, FieldReader& r) {
                   // The same index cast: the order must follow VerticalWrapMode.
                   if (auto choice = r.readChoice({"Overflow", "Truncate"})) {
                       text.setVerticalOverflow(static_cast<VerticalWrapMode>(*choice));
                   }
               })
        .field("raycastTarget", &Text::setRaycastTarget);
}

} // namespace platform
