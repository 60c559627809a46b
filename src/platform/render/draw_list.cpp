/*
 * Appends geometry to three arrays: vertices, indices that count from the start of the whole
 * vertex array, and batches that each cover a consecutive run of indices. Both adders open a batch
 * for their texture before they push anything, then grow that last batch's count by the indices
 * they pushed, so drawing order is call order.
 */
#include "platform/render/draw_list.h"

#include <algorithm>

namespace platform {

void DrawList::clear() {
    m_vertices.clear();
    m_indices.clear();
    m_batches.clear();
}

void DrawList::openBatch(const Texture2D* texture) {
    // Compares with the last batch only, so textures A, B, A give three batches; merging the two A
    // runs would change what lies on top.
    if (m_batches.empty() || m_batches.back().texture != texture) {
        m_batches.push_back(DrawBatch{texture, static_cast<std::uint32_t>(m_indices.size()), 0});
    }
}

void DrawList::addQuad(const Texture2D* texture, const Vector2 corners[4], Color32 color, Rect uv) {
    openBatch(texture);
    const int base = static_cast<int>(m_vertices.size());
    m_vertices.push_back({corners[0], color, {uv.xMin(), uv.yMin()}});
    m_vertices.push_back({corners[1], color, {uv.xMin(), uv.yMax()}});
    m_vertices.push_back({corners[2], color, {uv.xMax(), uv.yMax()}});
    m_vertices.push_back({corners[3], color, {uv.xMax(), uv.yMin()}});
    for (int i : {0, 1, 2, 0, 2, 3}) {
        m_indices.push_back(base + i);
    }
    m_batches.back().indexCount += 6;
}

void DrawList::addTriangles(const Texture2D* texture, const DrawVertex* vertices, int vertexCount,
                            const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) {
        return;
    }
    openBatch(texture);
    const int base = static_cast<int>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), vertices, vertices + vertexCount);
    // Takes whole triangles only: with indexCount 7 it handles t = 0 and t = 3 and ignores the
    // seventh index.
    for (int t = 0; t + 2 < indexCount; t += 3) {
        const int* tri = indices + t;
        if (std::any_of(tri, tri + 3, [&](int i) { return i < 0 || i >= vertexCount; })) {
            continue; // a stray index would read past the vertices: drop that triangle
        }
        for (int k = 0; k < 3; ++k) {
            m_indices.push_back(base + tri[k]);
        }
        m_batches.back().indexCount += 3;
    }
}

} // namespace platform
