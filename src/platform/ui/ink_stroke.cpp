/*
 * Turns a growing list of local-space points into a triangle mesh in window pixels and hands it to
 * a draw list. A new point's width comes from speed, nib, jitter and start taper; the end taper is
 * laid over the stored widths in the mesh, because it shifts as the line grows. Adding a point
 * appends one sample unless the placement recorded by the last rebuild is out of date, which
 * remakes the mesh. A line of one colour is drawn as a layer whose settled leading indices a
 * renderer may keep, until a new version withdraws them.
 */
#include "platform/ui/ink_stroke.h"

#include "platform/core/application.h"
#include "platform/math/mathf.h"
#include "platform/math/matrix4x4.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite.h"
#include "platform/render/stroke_edge.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace platform {

namespace {

float smoothstep(float x) {
    x = std::clamp(x, 0.0F, 1.0F);
    return x * x * (3.0F - 2.0F * x);
}

/// The same share for the same point of every stroke, so a rough edge does not flicker when
/// the mesh is built again.
float pointNoise(std::size_t index) {
    std::uint32_t h = static_cast<std::uint32_t>(index) * 2654435761U;
    h ^= h >> 15U;
    h *= 2246822519U;
    h ^= h >> 13U;
    // The low 16 bits give a share from 0 to 1 inclusive. Index 0 hashes to 0, so jitter takes
    // nothing from a line's first point.
    return static_cast<float>(h & 0xFFFFU) / 65535.0F;
}

Color hue(float turns, float alpha) {
    const float h = (turns - std::floor(turns)) * 6.0F;
    const float x = 1.0F - std::fabs(std::fmod(h, 2.0F) - 1.0F);
    const float lo = 0.12F; // a little white in every hue keeps the colours bright, not raw
    auto mix = [&](float c) { return lo + (1.0F - lo) * c; };
    switch (static_cast<int>(h)) {
    case 0:
        return {mix(1), mix(x), mix(0), alpha};
    case 1:
        return {mix(x), mix(1), mix(0), alpha};
    case 2:
        return {mix(0), mix(1), mix(x), alpha};
    case 3:
        return {mix(0), mix(x), mix(1), alpha};
    case 4:
        return {mix(x), mix(0), mix(1), alpha};
    default:
        return {mix(1), mix(0), mix(x), alpha};
    }
}

std::uint64_t nextLayerId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

} // namespace

InkStroke::InkStroke() : Graphic(false), m_layerId(nextLayerId()) {}

// The style has to be stored before clear(), whose rebuild reads it for the mesh layout and the
// edge texture.
void InkStroke::begin(const InkStyle& style) {
    m_style = style;
    clear();
}

void InkStroke::clear() {
    m_points.clear();
    rebuildMesh();
}

bool InkStroke::placementChanged() const {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return false;
    }
    const Matrix4x4& w = rt->localToWorldMatrix();
    const float now[7] = {
        w(0, 0), w(0, 1), w(1, 0), w(1, 1), w(0, 3), w(1, 3), Screen::pixelDensity()};
    // An exact comparison, so the seven values must be listed in the same order as in
    // rebuildMesh(), which stores them.
    return !std::equal(std::begin(now), std::end(now), std::begin(m_placement));
}

void InkStroke::rebuildMesh() {
    if (const RectTransform* rt = rectTransform()) {
        const Matrix4x4& w = rt->localToWorldMatrix();
        const float now[7] = {
            w(0, 0), w(0, 1), w(1, 0), w(1, 1), w(0, 3), w(1, 3), Screen::pixelDensity()};
        std::copy(std::begin(now), std::end(now), std::begin(m_placement));
        // The length of the matrix's x column is the window pixels per local unit, whatever the
        // rotation: (0, 2), a quarter turn at double size, still gives 2.
        m_pixelsPerUnit = Vector2{w(0, 0), w(1, 0)}.magnitude();
    }
    StrokeMeshLayout layout;
    layout.feather = 1.0F / Screen::pixelDensity(); // one output pixel
    layout.spacing = m_style.spacing * m_pixelsPerUnit;
    layout.edgeInTexture = true;
    // Has to come after m_pixelsPerUnit is set, which it reads, and before texturePeriod is
    // chosen, which depends on the m_edgeGrain it sets.
    refreshEdgeTexture(layout.feather);
    // v runs along a grained line; a plain one's v picks the fade of each point's width.
    layout.texturePeriod = m_edgeGrain != 0 ? m_style.texturePeriod * m_pixelsPerUnit : 0.0F;
    m_mesh.reset(layout);
    // meshPoint() can only turn this off, so it is set again before the points are replayed.
    m_oneInk = true;
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        meshPoint(i);
    }
    taperEnd();
    buildMesh();
}

void InkStroke::buildMesh() {
    m_mesh.build();
    // With 120 indices settled and only 90 kept by the build, the promise is broken: the version
    // goes up and settling starts again from 0. With 150 kept, nothing changes.
    if (static_cast<std::uint32_t>(m_mesh.keptIndexCount()) < m_settled) {
        ++m_layerVersion; // triangles a renderer may keep have changed
        m_settled = 0;
    }
}

int InkStroke::settledIndexCount() const {
    // The next point rebuilds the last one's part; a tapering end also the points within the
    // taper's length of the end and the one just past them. A point's part is rebuilt from its
    // neighbour before it on.
    const int n = m_mesh.pointCount();
    int changing = n - 1;
    if (m_style.taperEnd > 0.0F && n == static_cast<int>(m_points.size()) && n > 0) {
        const float total = m_points.back().length;
        int i = n - 1;
        while (i > 0 && total - m_points[static_cast<std::size_t>(i)].length < m_style.taperEnd) {
            --i;
        }
        changing = std::min(changing, i);
    }
    // Ten points 10 apart without an end taper settle through point 7. With a taper of 25 the loop
    // stops at point 6, 30 from the end, so they settle through point 4. One or two points make
    // the argument negative.
    return m_mesh.indexCountThrough(changing - 2);
}

void InkStroke::refreshEdgeTexture(float feather) {
    const Texture2D* grain = m_style.texture ? m_style.texture->texture().get() : nullptr;
    // A grained texture fits the line's full width; the plain one holds a row for every width.
    const float width = grain != nullptr ? m_style.width * m_pixelsPerUnit / feather : 0.0F;
    const std::uint64_t serial = grain != nullptr ? grain->serial() : 0;
    const std::uint32_t version = grain != nullptr ? grain->version() : 0;
    // The serial, version and width are the whole key of the kept texture. A plain edge has 0 for
    // all three, so a change of scale does not remake it.
    if (m_edgeTexture && serial == m_edgeGrain && version == m_edgeGrainVersion &&
        width == m_edgeWidth) {
        return; // made once for every stroke of this look
    }
    m_edgeTexture =
        grain != nullptr ? StrokeEdge::makeGrained(*grain, width) : StrokeEdge::makePlain();
    m_edgeGrain = serial;
    m_edgeGrainVersion = version;
    m_edgeWidth = width;
}

void InkStroke::addPoint(Vector2 local, Color tint, double time) {
    // One non-finite coordinate would spread through the running length to every later point.
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) {
        return;
    }
    Point point{local, tint, time};
    if (!m_points.empty()) {
        const Point& last = m_points.back();
        const float step = Vector2::distance(last.local, local);
        if (step < 1e-3F) {
            return;
        }
        point.length = last.length + step;
        // The floor of a millisecond keeps equal or backward times from dividing by zero or giving
        // a negative speed.
        const float speed = step / static_cast<float>(std::max(time - last.time, 1e-3));
        float target = 1.0F;
        if (m_style.speedFull > 0.0F) {
            // With speedFull 1000 and speedWidth 0.5, a speed of 500 aims at 0.75. From a share of
            // 1, smoothing of 0.35 then moves this point to 0.9125.
            target = 1.0F + (m_style.speedWidth - 1.0F) * std::min(speed / m_style.speedFull, 1.0F);
        }
        point.speedShare = last.speedShare + (target - last.speedShare) *
                                                 std::clamp(m_style.speedSmoothing, 0.0F, 1.0F);
    }
    float width = m_style.width * point.speedShare;
    if (m_style.nibMin < 1.0F && !m_points.empty()) {
        const Vector2 d = (local - m_points.back().local).normalized();
        const float nib = m_style.nibAngle * Mathf::kDeg2Rad;
        // The sine of the angle between the stroke and the nib: 0 along it, 1 across it. A
        // horizontal stroke with a 45 degree nib gives about 0.71, so a nibMin of 0.2 leaves about
        // 0.77 of the width.
        const float across = std::fabs(d.x * std::sin(nib) - d.y * std::cos(nib));
        width *= m_style.nibMin + (1.0F - m_style.nibMin) * across;
    }
    width *= 1.0F - std::clamp(m_style.jitter, 0.0F, 1.0F) * pointNoise(m_points.size());
    if (m_style.taperStart > 0.0F) {
        width *= m_style.taperMin +
                 (1.0F - m_style.taperMin) * smoothstep(point.length / m_style.taperStart);
    }
    point.width = width;
    m_points.push_back(point);
    if (m_points.size() == 2 && m_style.nibMin < 1.0F) {
        m_points[0].width = width; // the first point's nib takes the first segment's direction
        m_mesh.setWidth(0, width * m_pixelsPerUnit);
    }
    // The point is already in m_points, so the rebuild meshes it too; going on would append it
    // twice.
    if (placementChanged()) {
        rebuildMesh();
        return;
    }
    meshPoint(m_points.size() - 1);
    taperEnd();
    buildMesh();
}

Color32 InkStroke::colorOf(const Point& point) const {
    if (m_style.hueCycle > 0.0F) {
        return Color32::fromColor(hue(point.length / m_style.hueCycle, m_style.color.a * tint().a));
    }
    return Color32::fromColor(point.tint * m_style.color * tint());
}

void InkStroke::meshPoint(std::size_t index) {
    const Point& point = m_points[index];
    Vector2 at = point.local;
    if (const RectTransform* rt = rectTransform()) {
        const Vector3 world = rt->localToWorldMatrix().multiplyPoint3x4({at.x, at.y, 0.0F});
        at = {world.x, world.y};
    }
    const Color32 color = colorOf(point);
    // Checked before the append: the first sample sets the ink that later ones are compared with.
    if (m_mesh.pointCount() == 0) {
        m_ink = color;
    } else if (color.r != m_ink.r || color.g != m_ink.g || color.b != m_ink.b) {
        m_oneInk = false;
    }
    m_mesh.append(StrokeSample{at, point.width * m_pixelsPerUnit, color});
}

void InkStroke::taperEnd() {
    // Widths are set by index, so the mesh must hold exactly one sample per point.
    if (m_style.taperEnd <= 0.0F || m_points.empty() ||
        m_mesh.pointCount() != static_cast<int>(m_points.size())) {
        return;
    }
    const float total = m_points.back().length;
    // Only the points within the taper's length of the end change; the one just past it
    // goes back to its full width.
    for (std::size_t i = m_points.size(); i-- > 0;) {
        const float fromEnd = total - m_points[i].length;
        const float share =
            m_style.taperMin + (1.0F - m_style.taperMin) * smoothstep(fromEnd / m_style.taperEnd);
        // Starts from the stored width each time, so repeated calls do not thin the line further.
        // Halfway along the taper with taperMin 0.2, the share is 0.6.
        m_mesh.setWidth(static_cast<int>(i), m_points[i].width * share * m_pixelsPerUnit);
        if (fromEnd >= m_style.taperEnd) {
            break;
        }
    }
}

void InkStroke::populate(DrawList& list) {
    if (m_points.empty()) {
        return;
    }
    // The object can move, or the density change, without a point being added.
    if (placementChanged()) {
        rebuildMesh();
    }
    const auto& vertices = m_mesh.vertices();
    const auto& indices = m_mesh.indices();
    if (m_oneInk) {
        // Within a version the settled count only grows; buildMesh() alone takes it back, together
        // with a new version.
        m_settled = std::max(m_settled, static_cast<std::uint32_t>(settledIndexCount()));
        const DrawLayer layer{m_layerId, m_layerVersion, m_settled, m_ink};
        list.addLayeredTriangles(m_edgeTexture.get(), vertices.data(),
                                 static_cast<int>(vertices.size()), indices.data(),
                                 static_cast<int>(indices.size()), layer);
        return;
    }
    list.addTriangles(m_edgeTexture.get(), vertices.data(), static_cast<int>(vertices.size()),
                      indices.data(), static_cast<int>(indices.size()));
}

} // namespace platform
