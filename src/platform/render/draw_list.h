#pragma once

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"

#include <cstdint>
#include <vector>

namespace platform {

class Texture2D;

/// One corner of a triangle: world position in window pixels (origin bottom left, y up),
/// colour, and texture coordinate (u, v from the texture's bottom-left corner).
struct DrawVertex {
    Vector2 position;
    Color32 color;
    Vector2 uv;
};

/// Triangles at the start of a batch that stay as they are from frame to frame (the settled
/// part of a growing line), so a renderer that pays for every triangle may keep them drawn in
/// a picture of its own and draw only the ones added since. Their pixels must not depend on
/// what is under them beyond ordinary blending, and they must all be drawn in `ink` (times a
/// white texture), which is what lets the kept picture blend exactly like the triangles.
struct DrawLayer {
    std::uint64_t id = 0;      // unique to what draws it (0: no layer)
    std::uint32_t version = 0; // changes whenever any of the settled triangles changes
    std::uint32_t settledIndexCount = 0;
    Color32 ink;
};

/// A run of triangles that share one texture (null: solid colour).
struct DrawBatch {
    const Texture2D* texture = nullptr;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    DrawLayer layer; // a layered batch is never merged with its neighbours
};

/// Triangles in draw order, grouped into batches of one texture each, so a renderer can hand a
/// whole batch to the backend in one call. A draw list holds no ownership: the textures must
/// stay alive until the list has been drawn or cleared.
class DrawList {
public:
    /// Empties the list and keeps its memory for the next frame.
    void clear();

    /// A quad with corners bottom-left, top-left, top-right, bottom-right (as
    /// RectTransform::getWorldCorners gives them) and `uv` the texture region they show.
    void addQuad(const Texture2D* texture, const Vector2 corners[4], Color32 color,
                 Rect uv = Rect{0, 0, 1, 1});
    /// Triangles of `vertexCount` vertices and `indexCount` indices into them.
    void addTriangles(const Texture2D* texture, const DrawVertex* vertices, int vertexCount,
                      const int* indices, int indexCount);
    /// The same, in a batch of their own whose first `layer.settledIndexCount` indices are
    /// settled (DrawLayer). A renderer without layers draws them like any other.
    void addLayeredTriangles(const Texture2D* texture, const DrawVertex* vertices, int vertexCount,
                             const int* indices, int indexCount, const DrawLayer& layer);

    [[nodiscard]] const std::vector<DrawVertex>& vertices() const { return m_vertices; }
    [[nodiscard]] const std::vector<int>& indices() const { return m_indices; }
    [[nodiscard]] const std::vector<DrawBatch>& batches() const { return m_batches; }
    [[nodiscard]] bool empty() const { return m_indices.empty(); }

private:
    void openBatch(const Texture2D* texture, bool own = false);
    /// Adds to the open batch; returns how many of the first `settled` indices were kept.
    std::uint32_t appendTriangles(const DrawVertex* vertices, int vertexCount, const int* indices,
                                  int indexCount, int settled);

    std::vector<DrawVertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<DrawBatch> m_batches;
};

} // namespace platform
