#pragma once

#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector4.h"

namespace platform {

/// The grid of a 9-sliced quad: four x and y lines in the rect's space and the texture
/// coordinates at them. Cell (i, j) spans x[i]..x[i+1] and y[j]..y[j+1].
struct NineSliceGrid {
    float x[4];
    float y[4];
    float u[4];
    float v[4];
};

/// Slices `rect` so the border (left, bottom, right, top, in sprite pixels = rect units) keeps
/// its size and the middle stretches. When the rect is narrower (or lower) than the two borders
/// together, both borders shrink in proportion. `uv` is the sprite's region of the texture and
/// `textureSize` the texture's size in pixels.
[[nodiscard]] NineSliceGrid sliceNine(const Rect& rect, Vector4 border, const Rect& uv,
                                      Vector2 textureSize);

} // namespace platform
