#pragma once

#include <memory>

namespace platform {

class Texture2D;

/// The edge fade of a stroke drawn with its fade in the texture (StrokeMeshLayout::edgeInTexture):
/// u runs across the line from one outer edge (0) to the other (1), and the texture's alpha is
/// the share of a pixel the line covers there. A line `q` fade widths wide fades over the outer
/// 1 / (q + 1) of u on each side, so one texture fits one width; the plain texture holds a row
/// for every width, picked with v (rowFor), and a grained one is made for the line's usual
/// width. Two vertices across a line instead of four: a third of the triangles.
namespace StrokeEdge {

/// Columns across (enough for a one-pixel fade on a line a few hundred pixels wide) and rows
/// of widths of the plain texture.
inline constexpr int kColumns = 256;
inline constexpr int kRows = 64;

/// Texture v of the row for a line `widthInFeathers` fade widths wide (its outer edges are half
/// a fade width further out).
[[nodiscard]] float rowFor(float widthInFeathers);
/// The width (in fade widths) the row at `v` is made for.
[[nodiscard]] float widthOfRow(float v);
/// The alpha share (0..1) a line `widthInFeathers` wide covers at `u` across it. A line thinner
/// than the fade peaks at full here; its vertices carry the loss (as StrokeMesh does).
[[nodiscard]] float coverage(float u, float widthInFeathers);

/// The plain texture: kColumns x kRows, white, alpha the coverage of each row's width.
[[nodiscard]] std::shared_ptr<Texture2D> makePlain();
/// `grain` with the coverage of a line `widthInFeathers` wide multiplied into its alpha, at
/// least kColumns across (the grain's columns repeated to fill them).
[[nodiscard]] std::shared_ptr<Texture2D> makeGrained(const Texture2D& grain, float widthInFeathers);

} // namespace StrokeEdge

} // namespace platform
