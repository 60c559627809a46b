/*
 * Collects a frame's triangles into one vertex array and one index array, with batches that each
 * cover a run of those indices. Each add call first lets openBatch pick or start the last batch,
 * then appends to the arrays and raises that batch's indexCount. This order matters because a new
 * batch takes its firstIndex from the index array's current size.
 */
#include "platform/render/draw_list.h"

#include <algorithm>

namespace platform {

void DrawList::clear() {
    m_vertices.clear();
    m_indices.clear();
    m_batches.clear();
}

// Only the last batch can be joined, which keeps the draw order: textures A, A, B, A give three
// batches, not two.
void DrawList::openBatch(const Texture2D* texture, bool own) {
    if (own || m_batches.empty() || m_batches.back().texture != texture ||
        m_batches.back().layer.id != 0) {
        m_batches.push_back(
            DrawBatch{texture, static_cast<std::uint32_t>(m_indices.size()), 0, DrawLayer{}});
    }
}

void DrawList::addQuad(const Texture2D* texture, const Vector2 corners[4], Color32 color, Rect uv) {
    openBatch(texture);
    const int base = static_cast<int>(m_vertices.size());
    m_vertices.push_back({corners[0], color, {uv.xMin(), uv.yMin()}});
    m_vertices.push_back({corners[1], color, {uv.xMin(), uv.yMax()}});
    m_vertices.push_back({corners[2], color, {uv.xMax(), uv.yMax()}});
    m_vertices.push_back({corners[3], color, {uv.xMax(), uv.yMin()}});
    // Two triangles share the bottom-left to top-right diagonal; with base 8 the indices are 8, 9,
    // 10 and 8, 10, 11.
    for (int i : {0, 1, 2, 0, 2, 3}) {
        m_indices.push_back(base + i);
    }
    m_batches.back().indexCount += 6;
}

void DrawList::addTriangles(const Texture2D* texture, const DrawVertex* vertices, int vertexCount,
                            const int* indices, int indexCount) {
    // Returning before openBatch keeps empty input from leaving an empty batch.
    if (vertexCount <= 0 || indexCount <= 0) {
        return;
    }
    openBatch(texture);
    appendTriangles(vertices, vertexCount, indices, indexCount, 0);
}

void DrawList::addLayeredTriangles(const Texture2D* texture, const DrawVertex* vertices,
                                   int vertexCount, const int* indices, int indexCount,
                                   const DrawLayer& layer) {
    if (vertexCount <= 0 || indexCount <= 0) {
        return;
    }
    openBatch(texture, true);
    const auto settled = appendTriangles(vertices, vertexCount, indices, indexCount,
                                         static_cast<int>(layer.settledIndexCount));
    DrawBatch& batch = m_batches.back();
    batch.layer = layer;
    batch.layer.settledIndexCount = settled;
}

// Expects openBatch to have run. All vertices are copied even if triangles get dropped, so base +
// index stays right; one or two leftover indices at the end are ignored.
std::uint32_t DrawList::appendTriangles(const DrawVertex* vertices, int vertexCount,
                                        const int* indices, int indexCount, int settled) {
    const int base = static_cast<int>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), vertices, vertices + vertexCount);
    std::uint32_t keptSettled = 0; // a dropped triangle must not shift the settled count
    for (int t = 0; t + 2 < indexCount; t += 3) {
        const int* tri = indices + t;
        if (std::any_of(tri, tri + 3, [&](int i) { return i < 0 || i >= vertexCount; })) {
            continue; // a stray index would read past the vertices: drop that triangle
        }
        for (int k = 0; k < 3; ++k) {
            m_indices.push_back(base + tri[k]);
        }
        m_batches.back().indexCount += 3;
        // Counts only triangles lying wholly within the settled part: with settled 6, the
        // triangles ending at 3 and 6 give 6, or 3 if one was dropped.
        keptSettled += t + 3 <= settled ? 3U : 0U;
    }
    return keptSettled;
}

} // namespace platform
