/*
 * Decides whether a new frame needs drawing, and where, by comparing its draw list with a copy of
 * the one presented last. remember takes the copy; matches answers whether everything is the same,
 * and changedArea narrows a difference down to a rectangle. Textures are compared by serial and
 * version, so no pointer to one is kept. Until remember has run, or after forget, nothing matches
 * and the whole frame has to be drawn.
 */
#include "platform/render/presented_frame.h"

#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform {

namespace {

bool sameVertices(const std::vector<DrawVertex>& a, const std::vector<DrawVertex>& b) {
    // Bitwise: a vertex that moved by any amount, or changed colour or texel, counts.
    static_assert(sizeof(DrawVertex) == 5 * sizeof(float), "DrawVertex has no padding");
    // Sizes come first, so memcmp never reads past the shorter list; empty lists skip it, as their
    // data may be null.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(DrawVertex)) == 0);
}

bool sameColor(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

/// The vertices a batch's indices use, as a box (x0, y0, x1, y1) grown to take them in.
struct Box {
    // Starts inside out, so the first point added sets all four sides, and adding an untouched box
    // changes nothing.
    float x0 = std::numeric_limits<float>::infinity();
    float y0 = std::numeric_limits<float>::infinity();
    float x1 = -std::numeric_limits<float>::infinity();
    float y1 = -std::numeric_limits<float>::infinity();
    void add(Vector2 p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    void add(const Box& b) {
        x0 = std::min(x0, b.x0);
        y0 = std::min(y0, b.y0);
        x1 = std::max(x1, b.x1);
        y1 = std::max(y1, b.y1);
    }
    // True only while no point has been taken in: a single point gives x0 == x1 and counts as not
    // empty.
    [[nodiscard]] bool empty() const { return !(x0 <= x1 && y0 <= y1); }
};

Box boxOf(const std::vector<DrawVertex>& vertices, const std::vector<int>& indices,
          std::uint32_t first, std::uint32_t count) {
    Box box;
    for (std::uint32_t i = first; i < first + count && i < indices.size(); ++i) {
        const int v = indices[i];
        // An index that points at no vertex is left out of the box instead of being read.
        if (v >= 0 && static_cast<std::size_t>(v) < vertices.size()) {
            box.add(vertices[static_cast<std::size_t>(v)].position);
        }
    }
    return box;
}

bool sameVertex(const DrawVertex& a, const DrawVertex& b) {
    return std::memcmp(&a, &b, sizeof(DrawVertex)) == 0;
}

} // namespace

PresentedFrame::Batch PresentedFrame::describe(const DrawBatch& batch) {
    Batch out;
    // Without a texture, serial and version stay 0, which stands for a solid colour.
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
    // The cheap comparisons come first and the vertices last, so most differences are found
    // without walking the long lists. The batch counts must agree before the std::equal below,
    // which takes no end for the remembered batches.
    if (!m_valid || width != m_width || height != m_height || !sameColor(clear, m_clear) ||
        shake.x != m_shake.x || shake.y != m_shake.y || list.indices() != m_indices ||
        list.batches().size() != m_batches.size() || !sameVertices(list.vertices(), m_vertices)) {
        return false;
    }
    return std::equal(
        list.batches().begin(), list.batches().end(), m_batches.begin(),
        [](const DrawBatch& now, const Batch& then) { return describe(now) == then; });
}

std::optional<PixelRect> PresentedFrame::changedArea(const DrawList& list, Color clear,
                                                     Vector2 shake, int width, int height) const {
    // Unlike in matches, differing vertices or indices do not end it here: they are traced to
    // their batches below.
    if (!m_valid || width != m_width || height != m_height || !sameColor(clear, m_clear) ||
        shake.x != m_shake.x || shake.y != m_shake.y || list.batches().size() != m_batches.size()) {
        return std::nullopt;
    }
    const auto& vertices = list.vertices();
    const auto& indices = list.indices();
    Box changed;
    for (std::size_t b = 0; b < m_batches.size(); ++b) {
        const DrawBatch& now = list.batches()[b];
        const Batch nowDescribed = describe(now);
        const Batch& then = m_batches[b];
        // Positions may shift in the index list when earlier batches grew: compare what the
        // indices point at, not the numbers.
        bool same = nowDescribed.texture == then.texture && nowDescribed.version == then.version &&
                    now.indexCount == then.indexCount;
        for (std::uint32_t i = 0; same && i < now.indexCount; ++i) {
            // A negative index turns into a huge number in this cast, so the range check below
            // rejects it and the batch counts as changed. If an earlier batch grew by 4 vertices,
            // index 4 then and 8 now can still name equal vertices.
            const auto a = static_cast<std::size_t>(indices[now.firstIndex + i]);
            const auto c = static_cast<std::size_t>(m_indices[then.firstIndex + i]);
            same = a < vertices.size() && c < m_vertices.size() &&
                   sameVertex(vertices[a], m_vertices[c]);
        }
        if (!same) {
            // Both places count: the new one has to be drawn, and the old one has to lose what it
            // showed.
            changed.add(boxOf(vertices, indices, now.firstIndex, now.indexCount));
            changed.add(boxOf(m_vertices, m_indices, then.firstIndex, then.indexCount));
        }
    }
    // Also the case when the changed batches use no valid vertex, before or now.
    if (changed.empty()) {
        return PixelRect{};
    }
    // The shake moves everything alike (it is the same as last time); a pixel more on each
    // side takes in what filtering and rounding touch at the edges.
    const int x0 = std::max(0, static_cast<int>(std::floor(changed.x0 + shake.x)) - 1);
    // Rounded outwards, then cut to the window: with no shake, a box from 10.4 to 20.2 gives 9 to
    // 22, a height of 13, while a top of 0.3 gives -1 and is raised to 0.
    const int y0 = std::max(0, static_cast<int>(std::floor(changed.y0 + shake.y)) - 1);
    const int x1 = std::min(width, static_cast<int>(std::ceil(changed.x1 + shake.x)) + 1);
    const int y1 = std::min(height, static_cast<int>(std::ceil(changed.y1 + shake.y)) + 1);
    // A box wholly left of the window, ending at -5, gives an x1 of -4 against an x0 of 0.
    if (x1 <= x0 || y1 <= y0) {
        return PixelRect{}; // all of it off screen
    }
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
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
        // Serial and version are read at this moment, so this has to run while the textures are
        // still as they were presented.
        m_batches.push_back(describe(batch));
    }
}

} // namespace platform
