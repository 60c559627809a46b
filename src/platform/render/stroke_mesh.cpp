#include "platform/render/stroke_mesh.h"

#include "platform/render/stroke_edge.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979323846F;
// Turns below this (radians) join with a mitre: it differs from a round join by a hundredth
// of the width at most, and keeps the strip in one piece.
constexpr float kMitreTurn = 0.35F;
constexpr float kSamePoint = 1e-3F;
constexpr int kMaxArcSteps = 48;

Vector2 leftNormal(Vector2 d) {
    return {-d.y, d.x};
}

/// The line's turn at a point between a segment going `d0` and the next going `d1`.
struct Join {
    Vector2 n0; // left normals of the two segments
    Vector2 n1;
    float turn; // radians, left positive

    Join(Vector2 d0, Vector2 d1)
        : n0(leftNormal(d0)), n1(leftNormal(d1)),
          turn(std::atan2(d0.x * d1.y - d0.y * d1.x, Vector2::dot(d0, d1))) {}
    [[nodiscard]] bool mitred() const { return std::fabs(turn) < kMitreTurn; }
    [[nodiscard]] Vector2 mitre() const { return (n0 + n1).normalized(); }
    /// How far the mitre's section reaches out, in half widths.
    [[nodiscard]] float mitreScale() const {
        return 1.0F / std::max(Vector2::dot(mitre(), n0), 0.5F);
    }
};

Vector2 rotated(Vector2 v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

/// Texture v along the line, mirrored every period so it never wraps.
float mirrored(float along, float period) {
    if (period <= 0.0F) {
        return 0.0F;
    }
    const float x = along / period;
    const float f = x - 2.0F * std::floor(x * 0.5F);
    return f <= 1.0F ? f : 2.0F - f;
}

} // namespace

void StrokeMesh::reset(const StrokeMeshLayout& layout) {
    m_layout = layout;
    m_layout.feather = std::max(layout.feather, 1e-3F);
    m_samples.clear();
    m_lengths.clear();
    m_marks.clear();
    m_vertices.clear();
    m_indices.clear();
    m_dirtyFrom = 0;
    m_rebuilt = 0;
    m_keptIndices = 0;
}

bool StrokeMesh::append(const StrokeSample& sample) {
    if (!std::isfinite(sample.position.x) || !std::isfinite(sample.position.y)) {
        return false;
    }
    float length = 0.0F;
    if (!m_samples.empty()) {
        const float step = Vector2::distance(m_samples.back().position, sample.position);
        if (step < kSamePoint) {
            return false;
        }
        length = m_lengths.back() + step;
    }
    StrokeSample kept = sample;
    kept.width = std::isfinite(sample.width) ? std::max(sample.width, 0.0F) : 0.0F;
    m_samples.push_back(kept);
    m_lengths.push_back(length);
    m_dirtyFrom = std::min(m_dirtyFrom, pointCount() - 1);
    return true;
}

void StrokeMesh::setWidth(int index, float width) {
    if (index < 0 || index >= pointCount() || !std::isfinite(width)) {
        return;
    }
    m_samples[static_cast<std::size_t>(index)].width = std::max(width, 0.0F);
    m_dirtyFrom = std::min(m_dirtyFrom, index);
}

void StrokeMesh::build() {
    const int n = pointCount();
    m_rebuilt = 0;
    if (m_dirtyFrom >= n) {
        m_keptIndices = static_cast<int>(m_indices.size());
        return; // up to date
    }
    // A point's part depends on its neighbours, so a change at j is felt from j - 1 on.
    const int first = std::max(0, m_dirtyFrom - 1);
    const Mark kept = first > 0 ? m_marks[static_cast<std::size_t>(first - 1)] : Mark{};
    m_vertices.resize(static_cast<std::size_t>(kept.vertexCount));
    m_indices.resize(static_cast<std::size_t>(kept.indexCount));
    m_marks.resize(static_cast<std::size_t>(n));
    for (int i = first; i < n; ++i) {
        if (m_layout.spacing > 0.0F) {
            emitDots(i);
        } else if (m_layout.edgeInTexture) {
            emitEdgePoint(i);
        } else {
            emitPoint(i);
        }
    }
    m_rebuilt = static_cast<int>(m_vertices.size()) - kept.vertexCount;
    m_keptIndices = kept.indexCount;
    m_dirtyFrom = n;
}

int StrokeMesh::indexCountThrough(int point) const {
    if (point < 0 || m_marks.empty()) {
        return 0;
    }
    const int last = std::min(point, std::min(m_dirtyFrom, pointCount()) - 1);
    return last < 0 ? 0 : m_marks[static_cast<std::size_t>(last)].indexCount;
}

Vector2 StrokeMesh::direction(int from, int to) const {
    return (sample(to).position - sample(from).position).normalized();
}

int StrokeMesh::vertex(Vector2 position, Color32 color, float across, float along) {
    const float u = std::clamp(0.5F - 0.5F * across / m_halfOuter, 0.0F, 1.0F);
    const float v = m_layout.texturePeriod > 0.0F ? mirrored(along, m_layout.texturePeriod) : m_row;
    m_vertices.push_back(DrawVertex{position, color, {u, v}});
    return static_cast<int>(m_vertices.size()) - 1;
}

void StrokeMesh::triangle(int a, int b, int c) {
    m_indices.push_back(a);
    m_indices.push_back(b);
    m_indices.push_back(c);
}

int StrokeMesh::arcSteps(float radius, float turn) const {
    const float tolerance = std::max(m_layout.feather * 0.25F, 0.05F);
    float step = kPi * 0.5F;
    if (radius > tolerance) {
        step = std::max(2.0F * std::acos(1.0F - tolerance / radius), 1e-3F);
    }
    const int steps = static_cast<int>(std::ceil(std::fabs(turn) / step));
    return std::clamp(steps, 1, kMaxArcSteps);
}

namespace {

struct Radii {
    float inner;
    float outer;
    Color32 ink;  // full coverage
    Color32 edge; // faded out
};

Radii radiiOf(const StrokeSample& sample, const StrokeMeshLayout& layout) {
    const float feather = layout.feather;
    const float half = sample.width * 0.5F;
    Radii r{std::max(half - feather * 0.5F, 0.0F), half + feather * 0.5F, sample.color,
            sample.color};
    if (sample.width < feather) {
        // Thinner than the fade: the line shows as much ink as it covers.
        r.ink.a = static_cast<std::uint8_t>(
            std::lround(static_cast<float>(sample.color.a) * sample.width / feather));
    }
    if (layout.edgeInTexture) {
        r.inner = r.outer; // the texture fades it
        r.edge = r.ink;
    } else {
        r.edge.a = 0;
    }
    return r;
}

} // namespace

void StrokeMesh::useSample(const StrokeSample& sample) {
    m_halfOuter = std::max(sample.width * 0.5F + m_layout.feather * 0.5F, 1e-3F);
    m_row = m_layout.edgeInTexture ? StrokeEdge::rowFor(sample.width / m_layout.feather) : 0.0F;
}

int StrokeMesh::emitSection(Vector2 at, Vector2 normal, float mitre, const StrokeSample& sample,
                            float along) {
    const Radii r = radiiOf(sample, m_layout);
    useSample(sample);
    const Vector2 outer = normal * (r.outer * mitre);
    const int first = vertex(at + outer, r.edge, r.outer, along);
    if (m_layout.edgeInTexture) {
        vertex(at - outer, r.edge, -r.outer, along);
        return first;
    }
    const Vector2 inner = normal * (r.inner * mitre);
    vertex(at + inner, r.ink, r.inner, along);
    vertex(at - inner, r.ink, -r.inner, along);
    vertex(at - outer, r.edge, -r.outer, along);
    return first;
}

void StrokeMesh::emitBand(int from, int to) {
    // (a, b, a'), (b, b', a'): no two triangles in a row share the first corner, so the run
    // never looks like a textured quad to the renderer.
    for (int j = 0; j < 3; ++j) {
        const int a = from + j;
        const int b = to + j;
        triangle(a, b, a + 1);
        triangle(b, b + 1, a + 1);
    }
}

void StrokeMesh::emitArc(Vector2 at, Vector2 from, float turn, int startInner, int startOuter,
                         int endInner, int endOuter, int fanCentre, const StrokeSample& sample,
                         float along) {
    const Radii r = radiiOf(sample, m_layout);
    const int steps = arcSteps(r.outer, turn);
    int inner = startInner;
    int outer = startOuter;
    for (int k = 1; k <= steps; ++k) {
        int nextInner = endInner;
        int nextOuter = endOuter;
        if (k < steps) {
            const Vector2 dir =
                rotated(from, turn * static_cast<float>(k) / static_cast<float>(steps));
            // across/along of a fan vertex only place the texture's grain; any consistent
            // choice does.
            nextInner = vertex(at + dir * r.inner, r.ink, 0.0F, along);
            nextOuter = vertex(at + dir * r.outer, r.edge, 0.0F, along);
        }
        if (nextInner != fanCentre && inner != fanCentre) {
            triangle(inner, nextInner, fanCentre);
        }
        triangle(inner, outer, nextInner);
        triangle(outer, nextOuter, nextInner);
        inner = nextInner;
        outer = nextOuter;
    }
}

int StrokeMesh::centreVertex(Vector2 at, const StrokeSample& sample, float along) {
    useSample(sample);
    return vertex(at, radiiOf(sample, m_layout).ink, 0.0F, along);
}

void StrokeMesh::emitFan(Vector2 at, Vector2 from, float turn, int centre,
                         const StrokeSample& sample, float along) {
    // u runs from the centre (0.5) to the rim (0), so the texture's fade lands on the rim
    // whichever way the fan turns. The rim has vertices of its own, as a section's right edge
    // is u 1.
    const Radii r = radiiOf(sample, m_layout);
    useSample(sample);
    const int steps = std::max(arcSteps(r.outer, turn), std::fabs(turn) > kPi ? 6 : 1);
    int rim = vertex(at + from * r.outer, r.edge, r.outer, along);
    for (int k = 1; k <= steps; ++k) {
        const Vector2 dir = rotated(from, turn * static_cast<float>(k) / static_cast<float>(steps));
        const int next = vertex(at + dir * r.outer, r.edge, r.outer, along);
        triangle(rim, next, centre);
        rim = next;
    }
}

void StrokeMesh::emitEdgeBand(int from, int fromCentre, int to, int toCentre) {
    // from, from + 1: left and right of the first section; to, to + 1 of the second. A fan's
    // centre on a section splits its edge there, so the band's triangles meet the fan's at
    // their corners (an edge ending in the middle of another leaves pinholes). The order keeps
    // any two triangles in a row from reading as a quad.
    const int a = from;
    const int b = to;
    if (fromCentre < 0 && toCentre < 0) {
        triangle(a, b, a + 1);
        triangle(b, b + 1, a + 1);
    } else if (toCentre < 0) {
        triangle(a, b, fromCentre);
        triangle(fromCentre, b, b + 1);
        triangle(b + 1, a + 1, fromCentre);
    } else if (fromCentre < 0) {
        triangle(a, b, toCentre);
        triangle(toCentre, a + 1, a);
        triangle(a + 1, toCentre, b + 1);
    } else {
        triangle(a, b, toCentre);
        triangle(toCentre, fromCentre, a);
        triangle(fromCentre, toCentre, b + 1);
        triangle(b + 1, a + 1, fromCentre);
    }
}

void StrokeMesh::emitDisc(Vector2 at, const StrokeSample& sample, float along) {
    const Radii r = radiiOf(sample, m_layout);
    useSample(sample);
    const int steps = std::max(arcSteps(r.outer, 2.0F * kPi), 6);
    if (m_layout.edgeInTexture) {
        emitFan(at, {1.0F, 0.0F}, 2.0F * kPi, centreVertex(at, sample, along), sample, along);
        return;
    }
    const int centre = vertex(at, r.ink, 0.0F, along);
    const int ring = static_cast<int>(m_vertices.size());
    for (int k = 0; k < steps; ++k) {
        const Vector2 dir =
            rotated({1.0F, 0.0F}, 2.0F * kPi * static_cast<float>(k) / static_cast<float>(steps));
        vertex(at + dir * r.inner, r.ink, dir.y * r.inner, along + dir.x * r.inner);
        vertex(at + dir * r.outer, r.edge, dir.y * r.outer, along + dir.x * r.outer);
    }
    for (int k = 0; k < steps; ++k) {
        const int inner = ring + 2 * k;
        const int outer = inner + 1;
        const int nextInner = ring + 2 * ((k + 1) % steps);
        const int nextOuter = nextInner + 1;
        triangle(inner, nextInner, centre);
        triangle(inner, outer, nextInner);
        triangle(outer, nextOuter, nextInner);
    }
}

void StrokeMesh::emitPoint(int index) {
    const int n = pointCount();
    const StrokeSample& s = sample(index);
    const float along = lengthAt(index);
    Mark& mark = m_marks[static_cast<std::size_t>(index)];
    if (n == 1) {
        emitDisc(s.position, s, along);
        mark = {static_cast<int>(m_vertices.size()), static_cast<int>(m_indices.size()), -1, 0.0F};
        return;
    }
    int out = -1;
    if (index == 0) {
        const Vector2 d = direction(0, 1);
        const Vector2 normal = leftNormal(d);
        out = emitSection(s.position, normal, 1.0F, s, along);
        // The start cap: from the left edge round the back to the right edge.
        emitArc(s.position, normal, kPi, out + 1, out, out + 2, out + 3, out + 2, s, along);
    } else {
        const int previous = m_marks[static_cast<std::size_t>(index - 1)].outSection;
        const Vector2 d0 = direction(index - 1, index);
        const Vector2 n0 = leftNormal(d0);
        if (index == n - 1) {
            out = emitSection(s.position, n0, 1.0F, s, along);
            emitBand(previous, out);
            // The end cap: from the right edge round the front to the left edge.
            emitArc(s.position, -n0, kPi, out + 2, out + 3, out + 1, out, out + 1, s, along);
        } else {
            const Join join(d0, direction(index, index + 1));
            const Vector2 n1 = join.n1;
            const float turn = join.turn;
            if (join.mitred()) {
                out = emitSection(s.position, join.mitre(), join.mitreScale(), s, along);
                emitBand(previous, out);
            } else {
                // A sharp corner: the segments end square at the point, the outer side gets a
                // round fan between them, the inner side is covered by both segments.
                const int in = emitSection(s.position, n0, 1.0F, s, along);
                emitBand(previous, in);
                out = emitSection(s.position, n1, 1.0F, s, along);
                if (turn < 0.0F) { // turning right: the outside is on the left
                    emitArc(s.position, n0, turn, in + 1, in, out + 1, out, in + 2, s, along);
                    triangle(in + 2, out + 1, out + 2);
                } else {
                    emitArc(s.position, -n0, turn, in + 2, in + 3, out + 2, out + 3, in + 1, s,
                            along);
                    triangle(in + 1, out + 2, out + 1);
                }
            }
        }
    }
    mark = {static_cast<int>(m_vertices.size()), static_cast<int>(m_indices.size()), out, 0.0F};
}

void StrokeMesh::emitEdgePoint(int index) {
    const int n = pointCount();
    const StrokeSample& s = sample(index);
    const Vector2 at = s.position;
    const float along = lengthAt(index);
    Mark& mark = m_marks[static_cast<std::size_t>(index)];
    if (n == 1) {
        emitDisc(at, s, along);
        mark = {static_cast<int>(m_vertices.size()), static_cast<int>(m_indices.size())};
        return;
    }
    int out = -1;
    int outCentre = -1;
    if (index == 0) {
        const Vector2 normal = leftNormal(direction(0, 1));
        out = emitSection(at, normal, 1.0F, s, along);
        outCentre = centreVertex(at, s, along);
        // The start cap: from the left edge round the back to the right edge.
        emitFan(at, normal, kPi, outCentre, s, along);
    } else {
        const Mark& previous = m_marks[static_cast<std::size_t>(index - 1)];
        const Vector2 d0 = direction(index - 1, index);
        const Vector2 n0 = leftNormal(d0);
        if (index == n - 1) {
            out = emitSection(at, n0, 1.0F, s, along);
            const int centre = centreVertex(at, s, along);
            emitEdgeBand(previous.outSection, previous.outCentre, out, centre);
            // The end cap: from the right edge round the front to the left edge.
            emitFan(at, -n0, kPi, centre, s, along);
        } else {
            const Join join(d0, direction(index, index + 1));
            const Vector2 n1 = join.n1;
            const float turn = join.turn;
            if (join.mitred()) {
                out = emitSection(at, join.mitre(), join.mitreScale(), s, along);
                emitEdgeBand(previous.outSection, previous.outCentre, out, -1);
            } else {
                // A sharp corner: both segments end square at the point, a fan round it
                // fills the outside, and a triangle between their inner corners the inside.
                const int in = emitSection(at, n0, 1.0F, s, along);
                const int centre = centreVertex(at, s, along);
                emitEdgeBand(previous.outSection, previous.outCentre, in, centre);
                out = emitSection(at, n1, 1.0F, s, along);
                outCentre = centre;
                if (turn < 0.0F) { // turning right: the outside is on the left
                    emitFan(at, n0, turn, centre, s, along);
                    triangle(in + 1, out + 1, centre);
                } else {
                    emitFan(at, -n0, turn, centre, s, along);
                    triangle(in, out, centre);
                }
            }
        }
    }
    mark = {static_cast<int>(m_vertices.size()), static_cast<int>(m_indices.size()), out, 0.0F,
            outCentre};
}

void StrokeMesh::emitDots(int index) {
    Mark& mark = m_marks[static_cast<std::size_t>(index)];
    float next = 0.0F;
    if (index > 0) {
        next = m_marks[static_cast<std::size_t>(index - 1)].nextDot;
        const StrokeSample& a = sample(index - 1);
        const StrokeSample& b = sample(index);
        const float from = lengthAt(index - 1);
        const float to = lengthAt(index);
        while (next <= to) {
            const float t = std::clamp((next - from) / std::max(to - from, kSamePoint), 0.0F, 1.0F);
            StrokeSample dot = b;
            dot.position = Vector2::lerpUnclamped(a.position, b.position, t);
            dot.width = a.width + (b.width - a.width) * t;
            emitDisc(dot.position, dot, next);
            next += m_layout.spacing;
        }
    } else {
        emitDisc(sample(0).position, sample(0), 0.0F);
        next = m_layout.spacing;
    }
    mark = {static_cast<int>(m_vertices.size()), static_cast<int>(m_indices.size()), -1, next};
}

} // namespace platform
