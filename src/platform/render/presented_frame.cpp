/*
 * Keeps a copy of the last frame put on screen, so that a new frame that would look the same can
 * be recognised. remember stores the frame's data, and matches compares a new draw list and its
 * settings against that copy. Both turn batches into plain numbers with describe, so no texture
 * pointer is held between frames.
 */
#include "platform/render/presented_frame.h"

#include "platform/render/texture.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

bool sameVertices(const std::vector<DrawVertex>& a, const std::vector<DrawVertex>& b) {
    // Bitwise: a vertex that moved by any amount, or changed colour or texel, counts.
    static_assert(sizeof(DrawVertex) == 5 * sizeof(float), "DrawVertex has no padding");
    // The size test comes first so that memcmp stays inside both arrays. 0.0 and -0.0 differ
    // bitwise, which can cost a redraw but never skips one.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(DrawVertex)) == 0);
}

bool sameColor(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

PresentedFrame::Batch PresentedFrame::describe(const DrawBatch& batch) {
    Batch out;
    if (batch.texture != nullptr) {
        out.texture = batch.texture->serial();
        out.version = batch.texture->version();
    }
    out.firstIndex = batch.firstIndex;
    out.indexCount = batch.indexCount;
    return out;
}

bool PresentedFrame::matches(const DrawList& list, Color clear, Vector2 shake, int width,
                             int height) const {
    // Equal batch counts must be settled here: the std::equal below is given no end for m_batches
    // and would read past it.
    if (!m_valid || width != m_width || height != m_height || !sameColor(clear, m_clear) ||
        shake.x != m_shake.x || shake.y != m_shake.y || list.indices() != m_indices ||
        list.batches().size() != m_batches.size() || !sameVertices(list.vertices(), m_vertices)) {
        return false;
    }
    return std::equal(
        list.batches().begin(), list.batches().end(), m_batches.begin(),
        [](const DrawBatch& now, const Batch& then) { return describe(now) == then; });
}

void PresentedFrame::remember(const DrawList& list, Color clear, Vector2 shake, int width,
                              int height) {
    m_valid = true;
    m_clear = clear;
    m_shake = shake;
    m_width = width;
    m_height = height;
    m_vertices = list.vertices();
    m_indices = list.indices();
    m_batches.clear();
    for (const DrawBatch& batch : list.batches()) {
        m_batches.push_back(describe(batch));
    }
}

} // namespace platform
