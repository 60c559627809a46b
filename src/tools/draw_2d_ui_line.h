#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/tween/tween.h"

#include <memory>
#include <span>
#include <vector>

namespace platform {
class ComponentRegistry;
class RawImage;
class Texture2D;
} // namespace platform

namespace inkpass {

enum class Draw2DUILineType { Immediate = 0, Anim = 1 };

/// One pixel of a rasterised line: its place in the pixel buffer (x + y * width) and colour.
struct PixelInfo {
    int index = 0;
    platform::Color32 color;

    PixelInfo(int pixelIndex, platform::Color32 pixelColor)
        : index(pixelIndex), color(pixelColor) {}
    friend bool operator==(const PixelInfo&, const PixelInfo&) = default;
};

/// Draws a polyline into a texture of its own, one pixel at a time, shown in a raw image: all
/// at once, or revealed pixel by pixel over AnimTime seconds. Draws its point list once, when
/// first enabled. Buffers are row-major from the bottom row up.
class Draw2DUILine : public platform::Behaviour {
public:
    std::vector<platform::Vector2> m_ListPoints; // texture pixels, origin bottom left
    platform::Ref<platform::RawImage> m_BgImage;
    platform::Color MainLineColor = platform::Color::white();
    platform::Color32 BgColor{255, 255, 255, 255};
    platform::Color32 BaseLineColor{0, 0, 0, 255};
    int widthPixels = 500;
    int heightPixels = 500;
    Draw2DUILineType DrawLineType = Draw2DUILineType::Anim;
    float AnimTime = 3.0F;
    bool NeedBaseLine = false;

    std::shared_ptr<platform::Texture2D> m_BgTexture;
    std::vector<platform::Color32> m_PixelsBg;
    std::vector<platform::Color32> m_PixelsDrawLine;

    void ListPoints(std::vector<platform::Vector2> points) { m_ListPoints = std::move(points); }
    void BgImage(platform::Ref<platform::RawImage> image) { m_BgImage = image; }

    void start() override;
    void onDestroy() override;

    /// Creates the texture (widthPixels x heightPixels; `pixelSize` is not consulted), finds
    /// or makes the raw image that shows it, and fills the background buffer.
    void Init(platform::Rect pixelSize);
    /// Draws m_ListPoints in `type` (fewer than two points in `data` first upload the plain
    /// background). The base line follows NeedBaseLine, whatever `isNeedBaseLine` says.
    void Draw2DLine(std::span<const platform::Vector2> data, Draw2DUILineType type,
                    bool isNeedBaseLine);
    void ImmediaDraw(bool isNeedBaseLine);
    /// Reveals the pixels in list order over `time` seconds; a running reveal is replaced.
    void AnimDraw(float time, bool isNeedBaseLine);
    /// The pixels of one segment: one per whole step along the major axis, from the truncated
    /// start up to (not including) the truncated end; indices clamped into the buffer.
    [[nodiscard]] std::vector<PixelInfo> DrawLine(platform::Vector2 from, platform::Vector2 to,
                                                  platform::Color32 color) const;

    /// The reveal in progress (inactive once every pixel is shown).
    [[nodiscard]] const platform::Tween& animation() const { return m_anim; }

private:
    /// The base line (when NeedBaseLine) then every segment of m_ListPoints.
    [[nodiscard]] std::vector<PixelInfo> linePixels() const;
    void upload(const std::vector<platform::Color32>& pixels);
    void write(const PixelInfo& pixel);
    void revealTo(int value);
    [[nodiscard]] bool ready() const;

    platform::Tween m_anim;
    std::vector<PixelInfo> m_animPixels;
    int m_lastIndex = 0;
};

/// Scene-file fields: ListPoints, BgImage, MainLineColor, BgColor, BaseLineColor,
/// widthPixels, heightPixels, DrawLineType ("Immediate" or "Anim"), AnimTime, NeedBaseLine.
void registerDraw2DUILine(platform::ComponentRegistry& registry);

} // namespace inkpass
