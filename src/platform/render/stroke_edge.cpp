#include "platform/render/stroke_edge.h"

#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>

namespace platform::StrokeEdge {

namespace {

// The widths the plain texture's rows span, in fade widths, spaced evenly in their logarithm
// (neighbouring rows differ by about a tenth).
constexpr float kThinnest = 0.5F;
constexpr float kWidest = 512.0F;

std::uint8_t toByte(float share) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(share, 0.0F, 1.0F) * 255.0F));
}

/// u at the centre of column x.
float columnU(int x, int columns) {
    return (static_cast<float>(x) + 0.5F) / static_cast<float>(columns);
}

} // namespace

float rowFor(float widthInFeathers) {
    if (!std::isfinite(widthInFeathers)) {
        return 1.0F;
    }
    const float q = std::clamp(widthInFeathers, kThinnest, kWidest);
    return std::log(q / kThinnest) / std::log(kWidest / kThinnest);
}

float widthOfRow(float v) {
    return kThinnest * std::pow(kWidest / kThinnest, std::clamp(v, 0.0F, 1.0F));
}

float coverage(float u, float widthInFeathers) {
    const float q = std::max(widthInFeathers, 0.0F);
    // Distance from the nearer outer edge, in fade widths; the middle of a line thinner than
    // the fade is as far as it gets.
    const float fromEdge = std::min(u, 1.0F - u) * (q + 1.0F);
    const float middle = std::min(1.0F, (q + 1.0F) * 0.5F);
    return std::clamp(fromEdge / middle, 0.0F, 1.0F);
}

std::shared_ptr<Texture2D> makePlain() {
    auto texture = std::make_shared<Texture2D>(kColumns, kRows);
    texture->setName("stroke edge");
    for (int y = 0; y < kRows; ++y) {
        const float q = widthOfRow((static_cast<float>(y) + 0.5F) / static_cast<float>(kRows));
        for (int x = 0; x < kColumns; ++x) {
            texture->setPixel(x, y, {255, 255, 255, toByte(coverage(columnU(x, kColumns), q))});
        }
    }
    texture->apply();
    return texture;
}

std::shared_ptr<Texture2D> makeGrained(const Texture2D& grain, float widthInFeathers) {
    const int repeat = std::max(1, (kColumns + grain.width() - 1) / grain.width());
    const int columns = grain.width() * repeat;
    auto texture = std::make_shared<Texture2D>(columns, grain.height());
    texture->setName(grain.name() + " with its edge");
    for (int y = 0; y < grain.height(); ++y) {
        for (int x = 0; x < columns; ++x) {
            Color32 c = grain.getPixel(x / repeat, y);
            c.a = toByte(static_cast<float>(c.a) / 255.0F *
                         coverage(columnU(x, columns), widthInFeathers));
            texture->setPixel(x, y, c);
        }
    }
    texture->apply();
    return texture;
}

} // namespace platform::StrokeEdge
