/*
 * Rasterises a polyline into a pixel buffer in memory and sends that buffer to a texture shown by
 * a raw image. Init creates the texture and sizes both buffers, so it has to run before a draw;
 * start does this and then draws in the configured mode. Both modes reset m_PixelsDrawLine to the
 * background and take their pixels from linePixels. The immediate mode writes them all and uploads
 * once, while the animated mode keeps the list and lets a tween write and upload it in stages
 * through revealTo.
 */
#include "tools/draw_2d_ui_line.h"

#include "platform/core/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/registry/component_registry.h"
#include "platform/render/texture.h"
#include "platform/tween/tweens.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "tools/tool_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace inkpass {

using platform::Color32;
using platform::Vector2;

namespace {

// Whole-pixel coordinates this far out are no picture anyone draws; they would overflow the
// integer steps, so such a segment is refused rather than rasterised.
constexpr float kLargestCoordinate = 1.0e9F;
// More steps than this along one segment would allocate gigabytes of pixels for a line that
// lies almost entirely outside the texture.
constexpr long long kMostSteps = 1LL << 22;

// A point with its coordinates ordered by the segment's stepping axis, so that one loop serves
// flat and steep segments alike.
struct Axes {
    float major;
    float minor;
};

} // namespace

std::vector<PixelInfo> Draw2DUILine::DrawLine(Vector2 from, Vector2 to, Color32 color) const {
    std::vector<PixelInfo> pixels;
    const float dx = std::abs(to.x - from.x);
    const float dy = std::abs(to.y - from.y);
    // Stepping along the longer extent moves the other coordinate by at most one per step, which
    // leaves no gaps. Equal extents step along y.
    const bool xMajor = dx > dy;
    const Axes a = xMajor ? Axes{from.x, from.y} : Axes{from.y, from.x};
    const Axes b = xMajor ? Axes{to.x, to.y} : Axes{to.y, to.x};
    // This check must precede the casts below: converting a NaN or a float beyond int's range to
    // int is undefined.
    for (float v : {a.major, a.minor, b.major, b.minor}) {
        if (!std::isfinite(v) || std::abs(v) > kLargestCoordinate) {
            platform::Debug::logWarning("Draw2DUILine: a point outside any picture is skipped",
                                        this);
            return pixels;
        }
    }
    const int step = b.major - a.major >= 0 ? 1 : -1;
    int current = static_cast<int>(a.major); // truncated toward zero
    const int end = static_cast<int>(b.major);
    if (std::llabs(static_cast<long long>(end) - current) > kMostSteps) {
        platform::Debug::logWarning("Draw2DUILine: a segment too long to rasterise is skipped",
                                    this);
        return pixels;
    }
    const long long width = widthPixels;
    // The floor of 0 keeps clamp's bounds in order when a dimension is 0, where the product minus
    // one would be -1.
    const long long last = std::max(0LL, width * static_cast<long long>(heightPixels) - 1);
    pixels.reserve(static_cast<std::size_t>(std::llabs(static_cast<long long>(end) - current)));
    // Ends that truncate to the same pixel, such as 2.2 and 2.9, give no pixels. This also keeps
    // the division below from meeting a zero major extent.
    while (current != end) {
        // Measures from the untruncated start so that the slope stays exact. From (2.5, 1) to
        // (6.5, 3), x runs 2, 3, 4, 5 and y comes out as 0.75, 1.25, 1.75, 2.25, which rounds to
        // 1, 1, 2, 2.
        const float minor = a.minor + (static_cast<float>(current) - a.major) *
                                          (b.minor - a.minor) / (b.major - a.major);
        // nearbyint rounds halves to even under the default rounding mode.
        const auto rounded = static_cast<long long>(std::nearbyint(minor));
        const long long x = xMajor ? current : rounded;
        const long long y = xMajor ? rounded : current;
        const long long index = std::clamp(x + y * width, 0LL, last);
        pixels.emplace_back(static_cast<int>(index), color);
        current += step;
    }
    return pixels;
}

void Draw2DUILine::start() {
    Init(platform::Rect{0, 0, static_cast<float>(widthPixels), static_cast<float>(heightPixels)});
    Draw2DLine(m_ListPoints, DrawLineType, false);
}

void Draw2DUILine::onDestroy() {
    // Ends a running reveal together with the component that owns its pixels.
    m_anim.kill();
}

void Draw2DUILine::Init(platform::Rect /*pixelSize*/) {
    m_BgTexture = std::make_shared<platform::Texture2D>(widthPixels, heightPixels);
    m_BgTexture->setName("Draw2DUILine");
    // The fields take over the texture's real size because DrawLine computes indices from
    // widthPixels and the buffers are sized from both. A mismatch would shift rows and upload the
    // wrong number of pixels.
    if (m_BgTexture->width() != widthPixels || m_BgTexture->height() != heightPixels) {
        platform::Debug::logWarning("Draw2DUILine: widthPixels and heightPixels must lie in "
                                    "1..16384; the texture's size is used",
                                    this);
        widthPixels = m_BgTexture->width();
        heightPixels = m_BgTexture->height();
    }
    // An image that is already assigned wins, then one on this object; a child object is made only
    // when both are absent.
    if (!m_BgImage) {
        m_BgImage = getComponent<platform::RawImage>();
    }
    if (!m_BgImage) {
        platform::GameObject& display =
            platform::GameObject::createWith<platform::RectTransform>("Draw Line");
        display.transform().setParent(&transform(), false);
        display.transform().setLocalPosition({0, 0, 0});
        m_BgImage = &display.addComponent<platform::RawImage>();
    }
    m_BgImage->setTexture(m_BgTexture);
    m_BgImage->setNativeSize();
    const auto count =
        static_cast<std::size_t>(widthPixels) * static_cast<std::size_t>(heightPixels);
    // This fill only sets the size, since both draw modes copy the background over it before
    // writing.
    m_PixelsDrawLine.assign(count, Color32{});
    m_PixelsBg.assign(count, BgColor);
}

bool Draw2DUILine::ready() const {
    // Before Init both buffers are empty and so equal in size; it is the texture test that catches
    // that case.
    if (!m_BgTexture || m_PixelsBg.size() != m_PixelsDrawLine.size()) {
        platform::Debug::logError("Draw2DUILine: draw called before Init", this);
        return false;
    }
    return true;
}

// Takes the whole buffer on every call, so a reveal step costs a full texture however few pixels
// it adds.
void Draw2DUILine::upload(const std::vector<Color32>& pixels) {
    m_BgTexture->setPixels(pixels);
    m_BgTexture->apply();
}

void Draw2DUILine::write(const PixelInfo& pixel) {
    // DrawLine clamps every index; the check keeps a list built for another size harmless.
    if (pixel.index >= 0 && static_cast<std::size_t>(pixel.index) < m_PixelsDrawLine.size()) {
        m_PixelsDrawLine[static_cast<std::size_t>(pixel.index)] = pixel.color;
    }
}

void Draw2DUILine::Draw2DLine(std::span<const Vector2> data, Draw2DUILineType type,
                              bool isNeedBaseLine) {
    if (!ready()) {
        return;
    }
    // `data` is used for this test alone; the points drawn come from m_ListPoints.
    if (data.size() <= 1) {
        upload(m_PixelsBg);
    }
    // Then the drawing itself, of m_ListPoints: with no segments it leaves the background (and
    // the base line, when NeedBaseLine asks for one).
    if (type == Draw2DUILineType::Immediate) {
        ImmediaDraw(isNeedBaseLine);
    } else {
        AnimDraw(AnimTime, isNeedBaseLine);
    }
}

std::vector<PixelInfo> Draw2DUILine::linePixels() const {
    std::vector<PixelInfo> pixels;
    // The base line goes first because later pixels overwrite earlier ones, which keeps the main
    // line on top where they cross. A height of 500 puts it at y = 250.
    if (NeedBaseLine) {
        const float middle = static_cast<float>(heightPixels) * 0.5F;
        pixels = DrawLine({0, middle}, {static_cast<float>(widthPixels), middle}, BaseLineColor);
    }
    const Color32 color = Color32::fromColor(MainLineColor);
    // Writing the test as i + 1 avoids the unsigned wrap of size() - 1 on an empty list. With
    // whole-number points a joint is emitted once, since each segment omits its end and the next
    // begins there; the last point of the polyline is left out.
    for (std::size_t i = 0; i + 1 < m_ListPoints.size(); ++i) {
        const std::vector<PixelInfo> segment =
            DrawLine(m_ListPoints[i], m_ListPoints[i + 1], color);
        pixels.insert(pixels.end(), segment.begin(), segment.end());
    }
    return pixels;
}

void Draw2DUILine::ImmediaDraw(bool /*isNeedBaseLine*/) {
    if (!ready()) {
        return;
    }
    // A reveal still running would go on writing its own list over this result.
    m_anim.kill();
    m_PixelsDrawLine = m_PixelsBg;
    for (const PixelInfo& pixel : linePixels()) {
        write(pixel);
    }
    upload(m_PixelsDrawLine);
}

void Draw2DUILine::AnimDraw(float time, bool /*isNeedBaseLine*/) {
    if (!ready()) {
        return;
    }
    // Two reveals writing one buffer from different lists would interleave; the newer wins.
    m_anim.kill();
    // Only the buffer is reset here; nothing is uploaded until revealTo first runs.
    m_PixelsDrawLine = m_PixelsBg;
    m_animPixels = linePixels();
    m_lastIndex = 0;
    // The callback looks the component up through this Ref each time instead of holding a bare
    // pointer, so a tween step that comes after the component is gone does nothing.
    const platform::Ref<Draw2DUILine> self(this);
    // The end value is the last index, so 1000 pixels run from 0 to 999, and linear easing reveals
    // them at an even rate.
    m_anim = platform::doInt(0, static_cast<int>(m_animPixels.size()) - 1, time, [self](int value) {
                 if (Draw2DUILine* live = self.get()) {
                     live->revealTo(value);
                 }
             }).setEase(platform::Ease::Linear);
}

void Draw2DUILine::revealTo(int value) {
    const int count = static_cast<int>(m_animPixels.size());
    // Catches up on all pixels passed since the previous call: after 10, a value of 25 writes 10
    // to 25, and repeating pixel 10 changes nothing. An empty list has an end value of -1, which
    // the lower bound keeps from becoming an index.
    for (int i = std::max(0, m_lastIndex); i <= value && i < count; ++i) {
        write(m_animPixels[static_cast<std::size_t>(i)]);
    }
    upload(m_PixelsDrawLine);
    m_lastIndex = value;
}

void registerDraw2DUILine(platform::ComponentRegistry& registry) {
    using T = Draw2DUILine;
    registry.add<T>("Draw2DUILine")
        .field("ListPoints", intoPoints(&T::m_ListPoints))
        .field("BgImage", &T::m_BgImage)
        .field("MainLineColor", &T::MainLineColor)
        .field("BgColor", &T::BgColor)
        .field("BaseLineColor", &T::BaseLineColor)
        .field("widthPixels", &T::widthPixels)
        .field("heightPixels", &T::heightPixels)
        .field("DrawLineType",
               [](T& line, platform::FieldReader& reader) {
                   // The result is cast straight to the enum, so these names must stay in the
                   // order of its values. Without a result the current mode is kept.
                   if (auto choice = reader.readChoice({"Immediate", "Anim"})) {
                       line.DrawLineType = static_cast<Draw2DUILineType>(*choice);
                   }
               })
        .field("AnimTime", &T::AnimTime)
        .field("NeedBaseLine", &T::NeedBaseLine);
}

} // namespace inkpass
