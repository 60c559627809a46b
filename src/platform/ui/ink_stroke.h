#pragma once

#include "platform/math/vector2.h"
#include "platform/render/stroke_mesh.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ink_style.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Texture2D;

/// A drawn line: the points a finger left, shown as one mesh in an InkStyle (width, taper,
/// speed response, grain, dots, colours). Points are in the object's local space (canvas
/// units under a canvas); the mesh is built in window pixels with a one-output-pixel fade on
/// its edges, at the screen's pixel density, the fade drawn by its texture (StrokeEdge). Adding a
/// point rebuilds only the end of the mesh; the whole of it is built again only when the object
/// moves on screen or the density changes (a resize). Never catches the pointer.
class InkStroke : public Graphic {
public:
    InkStroke();

    /// Empties the line and takes the look of the next one.
    void begin(const InkStyle& style);
    /// Adds a point drawn at `time` (seconds, for the speed) in `tint` (multiplied by the
    /// style's colour; unused by a multicoloured style). A point on top of the last one is
    /// not added.
    void addPoint(Vector2 local, Color tint, double time);
    /// Empties the line; the style stays.
    void clear();

    [[nodiscard]] int pointCount() const { return static_cast<int>(m_points.size()); }
    [[nodiscard]] const InkStyle& style() const { return m_style; }
    /// The triangles as they will be drawn (window pixels).
    [[nodiscard]] const StrokeMesh& mesh() const { return m_mesh; }

    void populate(DrawList& list) override;

private:
    struct Point {
        Vector2 local;
        Color tint;
        double time = 0.0;
        float length = 0.0F;     // along the line from the first point, local units
        float speedShare = 1.0F; // smoothed width factor of the speed
        float width = 0.0F;      // local units, before the end's taper
    };

    /// True when the mesh no longer matches where the object is on screen.
    [[nodiscard]] bool placementChanged() const;
    void rebuildMesh();
    void refreshEdgeTexture(float feather);
    void buildMesh();
    /// Indices that no point added later can change (DrawLayer's settled part).
    [[nodiscard]] int settledIndexCount() const;
    void meshPoint(std::size_t index);
    void taperEnd();
    [[nodiscard]] Color32 colorOf(const Point& point) const;

    InkStyle m_style;
    std::vector<Point> m_points;
    StrokeMesh m_mesh;
    float m_placement[7] = {}; // the world matrix's 2D part and the density, as built with
    float m_pixelsPerUnit = 1.0F;
    // The style's grain with the edge fade in it (StrokeEdge), and what it was made from.
    std::shared_ptr<Texture2D> m_edgeTexture;
    std::uint64_t m_edgeGrain = 0; // serial; 0: the plain fade
    std::uint32_t m_edgeGrainVersion = 0;
    float m_edgeWidth = 0.0F;
    // The mesh's settled triangles as a layer a renderer may keep drawn (DrawLayer).
    std::uint64_t m_layerId;
    std::uint32_t m_layerVersion = 0;
    std::uint32_t m_settled = 0; // indices promised to stay as they are in this version
    bool m_oneInk = true;        // every point's colour the same (alpha aside): a layer can keep it
    Color32 m_ink;
};

} // namespace platform
