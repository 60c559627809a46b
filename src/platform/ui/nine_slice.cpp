/*
 * Places the grid lines of a 9-sliced quad twice from one border, in rect units for the geometry
 * and as texture coordinates for the sampling.
 */
#include "platform/ui/nine_slice.h"

#include <algorithm>

namespace platform {

NineSliceGrid sliceNine(const Rect& rect, Vector4 border, const Rect& uv, Vector2 textureSize) {
    // Negative borders count as 0. Borders of 30 and 10 in a span of 20 are scaled by 0.5 to 15
    // and 5, so the inner lines meet instead of crossing.
    auto fit = [](float low, float high, float span, float& outLow, float& outHigh) {
        low = std::max(low, 0.0F);
        high = std::max(high, 0.0F);
        const float total = low + high;
        const float room = std::max(span, 0.0F);
        const float k = total > room && total > 0 ? room / total : 1.0F;
        outLow = low * k;
        outHigh = high * k;
    };
    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;
    fit(border.x, border.z, rect.width, left, right);
    fit(border.y, border.w, rect.height, bottom, top);

    NineSliceGrid g{};
    g.x[0] = rect.xMin();
    g.x[1] = rect.xMin() + left;
    g.x[2] = rect.xMax() - right;
    g.x[3] = rect.xMax();
    g.y[0] = rect.yMin();
    g.y[1] = rect.yMin() + bottom;
    g.y[2] = rect.yMax() - top;
    g.y[3] = rect.yMax();

    // The texture keeps the full border whatever the rect's size; only the geometry shrinks.
    const float tw = std::max(textureSize.x, 1.0F);
    const float th = std::max(textureSize.y, 1.0F);
    g.u[0] = uv.xMin();
    // The coordinates are fractions of the whole texture, so the border is divided by its size,
    // not the sprite's: 16 pixels of a 64-wide texture move the line in by 0.25.
    g.u[1] = uv.xMin() + std::max(border.x, 0.0F) / tw;
    g.u[2] = uv.xMax() - std::max(border.z, 0.0F) / tw;
    g.u[3] = uv.xMax();
    g.v[0] = uv.yMin();
    g.v[1] = uv.yMin() + std::max(border.y, 0.0F) / th;
    g.v[2] = uv.yMax() - std::max(border.w, 0.0F) / th;
    g.v[3] = uv.yMax();
    return g;
}

} // namespace platform
