#pragma once

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/render/draw_list.h"

#include <vector>

namespace platform {

/// One point of a stroke: where it is, how wide the line is there and its colour.
struct StrokeSample {
    Vector2 position;
    float width = 1.0F;
    Color32 color;
};

/// How a stroke mesh is laid out. Lengths are in the mesh's units (window pixels for a mesh
/// drawn as it is).
struct StrokeMeshLayout {
    /// Width of the coverage fade across each edge: one output pixel gives anti-aliased edges.
    float feather = 1.0F;
    /// Length of line one texture height covers (texture v runs along the line, mirrored at
    /// every period so it needs no wrapping); 0: v stays 0.
    float texturePeriod = 0.0F;
    /// Above 0, a row of round dots this far apart instead of a continuous line.
    float spacing = 0.0F;
    /// The fade comes from the texture instead of the vertices' alpha (see StrokeEdge): two
    /// vertices across the line on its outer edges, u 0 on the left and 1 on the right, and
    /// with no texturePeriod, v the StrokeEdge row of each point's width. A third of the
    /// triangles, for a renderer that pays for each one.
    bool edgeInTexture = false;
};

/// Triangles of a stroke through its points: a ribbon with round joins and round caps, its
/// edges fading out over `feather`, or a row of dots. Appending a point or changing the last
/// points' widths rebuilds only the end of the mesh (the part those points shape); the rest
/// stays as built. Buffers keep their memory across clear(), so a stroke that has grown once
/// builds without allocating.
///
/// Triangles are laid out so that no two in a row form the index pattern of a quad, so a
/// renderer hands the whole mesh to the backend in one call.
class StrokeMesh {
public:
    /// Empties the mesh and sets the layout for the next stroke.
    void reset(const StrokeMeshLayout& layout);
    /// Adds a point at the end. A point on top of the last one (closer than a thousandth of a
    /// unit) is not added: it would give the line no direction. False when not added.
    bool append(const StrokeSample& sample);
    /// Overwrites the width of point `index` (0 first); out of range does nothing.
    void setWidth(int index, float width);
    /// Brings the triangles up to date with the points.
    void build();

    [[nodiscard]] const StrokeMeshLayout& layout() const { return m_layout; }
    [[nodiscard]] int pointCount() const { return static_cast<int>(m_samples.size()); }
    [[nodiscard]] const StrokeSample& sample(int index) const {
        return m_samples[static_cast<std::size_t>(index)];
    }
    /// Length of the line from the first point to point `index`.
    [[nodiscard]] float lengthAt(int index) const {
        return m_lengths[static_cast<std::size_t>(index)];
    }
    [[nodiscard]] float length() const { return m_lengths.empty() ? 0.0F : m_lengths.back(); }

    /// The built triangles (after build()).
    [[nodiscard]] const std::vector<DrawVertex>& vertices() const { return m_vertices; }
    [[nodiscard]] const std::vector<int>& indices() const { return m_indices; }
    /// Vertices built again by the last build() (what an append costs), for tests and stats.
    [[nodiscard]] int rebuiltVertexCount() const { return m_rebuilt; }
    /// Indices the last build() left as they were (all of them when it changed nothing).
    [[nodiscard]] int keptIndexCount() const { return m_keptIndices; }
    /// Indices of the triangles of points 0 to `point` (after build()); 0 below the first.
    [[nodiscard]] int indexCountThrough(int point) const;

private:
    /// The mesh right after a point's part was emitted, so a rebuild can start there.
    struct Mark {
        int vertexCount = 0;
        int indexCount = 0;
        int outSection = -1;  // first of the four vertices the next segment starts from
        float nextDot = 0.0F; // where along the line the next dot goes
        int outCentre = -1;   // with the fade in the texture: a fan's centre on that section
    };
    struct Section {
        int first = 0; // outer left, inner left, inner right, outer right
    };

    void emitPoint(int index);
    void emitDots(int index);
    int emitSection(Vector2 at, Vector2 normal, float miter, const StrokeSample& sample,
                    float along);
    void emitBand(int from, int to);
    void emitArc(Vector2 at, Vector2 from, float turn, int startInner, int startOuter, int endInner,
                 int endOuter, int fanCentre, const StrokeSample& sample, float along);
    void emitEdgePoint(int index);
    void emitEdgeBand(int from, int fromCentre, int to, int toCentre);
    int centreVertex(Vector2 at, const StrokeSample& sample, float along);
    void emitFan(Vector2 at, Vector2 from, float turn, int centre, const StrokeSample& sample,
                 float along);
    void emitDisc(Vector2 at, const StrokeSample& sample, float along);
    void useSample(const StrokeSample& sample);
    int vertex(Vector2 position, Color32 color, float across, float along);
    void triangle(int a, int b, int c);
    [[nodiscard]] int arcSteps(float radius, float turn) const;
    [[nodiscard]] Vector2 direction(int from, int to) const;

    StrokeMeshLayout m_layout;
    std::vector<StrokeSample> m_samples;
    std::vector<float> m_lengths;
    std::vector<Mark> m_marks; // one a point, valid below m_dirtyFrom
    int m_dirtyFrom = 0;       // first point whose part must be emitted again
    std::vector<DrawVertex> m_vertices;
    std::vector<int> m_indices;
    int m_rebuilt = 0;
    int m_keptIndices = 0;
    float m_halfOuter = 1.0F; // of the point being emitted: for texture u
    float m_row = 0.0F;       // its texture v when v does not run along the line
};

} // namespace platform
