// The stroke mesh: what its triangles cover (caps, joins, the edge fade, in the vertices or in
// the texture), what an appended point rebuilds, and the strokes with no direction.
#include "platform/render/stroke_mesh.h"

#include "platform/render/stroke_edge.h"
#include "platform/render/texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace platform;

namespace {

constexpr float kWidth = 20.0F; // half 10
constexpr float kFeather = 1.0F;
const Color32 kInk{200, 0, 0, 255};

/// Both ways of fading the edge, for the tests that hold for each.
StrokeMeshLayout edgeIn(bool texture) {
    StrokeMeshLayout layout;
    layout.edgeInTexture = texture;
    return layout;
}

StrokeMesh meshThrough(const std::vector<Vector2>& points, StrokeMeshLayout layout = {}) {
    StrokeMesh mesh;
    layout.feather = kFeather;
    mesh.reset(layout);
    for (Vector2 p : points) {
        mesh.append({p, kWidth, kInk});
        mesh.build();
    }
    return mesh;
}

float cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

/// The alpha each triangle covering `p` gives it there, one entry a triangle (with the fade in
/// the texture, the StrokeEdge texture's share at the interpolated u and v times the vertices'
/// alpha); `edge` above 0 counts points that far outside a triangle as in it.
std::vector<float> coverage(const StrokeMesh& mesh, Vector2 p, float edge = -1e-4F) {
    std::vector<float> out;
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const DrawVertex& a = v[static_cast<std::size_t>(idx[t])];
        const DrawVertex& b = v[static_cast<std::size_t>(idx[t + 1])];
        const DrawVertex& c = v[static_cast<std::size_t>(idx[t + 2])];
        const float area = cross(b.position - a.position, c.position - a.position);
        if (std::fabs(area) < 1e-6F) {
            continue;
        }
        const float wa = cross(b.position - p, c.position - p) / area;
        const float wb = cross(c.position - p, a.position - p) / area;
        const float wc = 1.0F - wa - wb;
        if (wa > -edge && wb > -edge && wc > -edge) {
            float alpha = wa * a.color.a + wb * b.color.a + wc * c.color.a;
            if (mesh.layout().edgeInTexture) {
                const Vector2 uv = a.uv * wa + b.uv * wb + c.uv * wc;
                alpha *= StrokeEdge::coverage(uv.x, StrokeEdge::widthOfRow(uv.y));
            }
            out.push_back(alpha);
        }
    }
    return out;
}

float alphaAt(const StrokeMesh& mesh, Vector2 p) {
    float best = 0.0F;
    for (float a : coverage(mesh, p, 1e-4F)) {
        best = std::max(best, a);
    }
    return best;
}

/// Distance from `p` to the polyline.
float distanceTo(const std::vector<Vector2>& line, Vector2 p) {
    float best = Vector2::distance(line.front(), p);
    for (std::size_t i = 1; i < line.size(); ++i) {
        const Vector2 a = line[i - 1];
        const Vector2 ab = line[i] - a;
        const float t = std::clamp(Vector2::dot(p - a, ab) / Vector2::dot(ab, ab), 0.0F, 1.0F);
        best = std::min(best, Vector2::distance(a + ab * t, p));
    }
    return best;
}

const std::vector<Vector2> kZigZag{{0, 0}, {60, 80}, {120, 0}, {180, 80}, {190, 0}, {260, 10}};

void checkCoversTheLine(const StrokeMesh& mesh) {
    const float half = kWidth * 0.5F;
    // A grid over the whole line: inside, full ink; outside the fade, nothing; no gap at the
    // sharp corners (the 180 -> 190 -> 260 turn is about 150 degrees) and round caps.
    int inside = 0;
    for (float y = -20; y <= 100; y += 0.7F) {
        for (float x = -20; x <= 280; x += 0.7F) {
            const Vector2 p{x, y};
            const float d = distanceTo(kZigZag, p);
            const float a = alphaAt(mesh, p);
            if (d < half - kFeather) {
                ++inside;
                ASSERT_GT(a, 254.0F) << "a gap at " << x << ", " << y;
            } else if (d > half + kFeather) {
                ASSERT_EQ(a, 0.0F) << "ink outside the line at " << x << ", " << y;
            }
        }
    }
    EXPECT_GT(inside, 1000);
    // The fade: half ink on the edge itself, across a straight part.
    const Vector2 mid{30, 40};
    const Vector2 normal = Vector2{-80, 60}.normalized();
    EXPECT_NEAR(alphaAt(mesh, mid + normal * half), 127.5F, 8.0F);
    EXPECT_NEAR(alphaAt(mesh, mid + normal * (half + kFeather * 0.45F)), 12.0F, 12.0F);
    // Round, not square, caps: the corner of a square cap is left out.
    const Vector2 back = -(kZigZag[1] - kZigZag[0]).normalized();
    const Vector2 side{-back.y, back.x};
    EXPECT_EQ(alphaAt(mesh, back * (half - 1.5F)), 255.0F);
    EXPECT_EQ(alphaAt(mesh, (back + side) * (half - 1.5F)), 0.0F);
}

void checkGrowsAtItsEnd(const std::vector<Vector2>& points, StrokeMeshLayout layout) {
    layout.feather = kFeather;
    StrokeMesh growing;
    growing.reset(layout);
    std::vector<DrawVertex> before;
    std::size_t kept = 0;
    for (Vector2 p : points) {
        before = growing.vertices();
        ASSERT_TRUE(growing.append({p, kWidth, kInk}));
        growing.build();
        EXPECT_LT(growing.rebuiltVertexCount(), 200) << "a point costs the same however long";
        kept = growing.vertices().size() - static_cast<std::size_t>(growing.rebuiltVertexCount());
        ASSERT_LE(kept, before.size());
        for (std::size_t i = 0; i < kept; ++i) {
            ASSERT_EQ(growing.vertices()[i].position, before[i].position);
        }
    }
    EXPECT_GT(kept, growing.vertices().size() * 9 / 10);

    // The end result is the mesh built from all the points at once.
    StrokeMesh whole;
    whole.reset(layout);
    for (Vector2 p : points) {
        whole.append({p, kWidth, kInk});
    }
    whole.build();
    ASSERT_EQ(whole.vertices().size(), growing.vertices().size());
    EXPECT_EQ(whole.indices(), growing.indices());

    // Narrowing the last points (a tapering end) rebuilds from them on, not from the start.
    growing.setWidth(398, 4.0F);
    growing.setWidth(399, 2.0F);
    growing.build();
    EXPECT_LT(growing.rebuiltVertexCount(), 200);

    // A stroke of the same size again reuses the buffers: no allocation per point.
    const DrawVertex* buffer = growing.vertices().data();
    const std::size_t capacity = growing.vertices().capacity();
    growing.reset(layout);
    for (Vector2 p : points) {
        growing.append({p, kWidth, kInk});
        growing.build();
    }
    EXPECT_EQ(growing.vertices().data(), buffer);
    EXPECT_EQ(growing.vertices().capacity(), capacity);
}

} // namespace

TEST(StrokeMesh, CoversTheRoundedLineAndNothingElseFadingAtItsEdges) {
    for (bool inTexture : {false, true}) {
        SCOPED_TRACE(inTexture ? "fade in the texture" : "fade in the vertices");
        const StrokeMesh mesh = meshThrough(kZigZag, edgeIn(inTexture));
        checkCoversTheLine(mesh);
    }
}

TEST(StrokeMesh, AFadeInTheTextureTakesAThirdOfTheTriangles) {
    const StrokeMesh vertices = meshThrough(kZigZag, edgeIn(false));
    const StrokeMesh texture = meshThrough(kZigZag, edgeIn(true));
    EXPECT_LT(texture.indices().size() * 2, vertices.indices().size());
    // Every corner of it is ink; the texture does the fading.
    for (const DrawVertex& v : texture.vertices()) {
        ASSERT_EQ(v.color.a, 255);
    }
}

TEST(StrokeMesh, TheEdgeTextureFadesEachWidthOverOneFade) {
    const auto plain = StrokeEdge::makePlain();
    for (float q : {1.5F, 5.0F, 20.0F, 100.0F}) {
        // u across a line q fades wide: its edge is half a fade in from the outer edge.
        const float outer = q + 1.0F;
        const int row = static_cast<int>(StrokeEdge::rowFor(q) * StrokeEdge::kRows);
        auto at = [&](float fromOuter) {
            const float u = fromOuter / outer;
            return plain->getPixel(static_cast<int>(u * StrokeEdge::kColumns), row).a;
        };
        EXPECT_NEAR(at(0.5F), 127, 40) << q; // one column is up to 1/256 of the width
        EXPECT_LT(at(0.0F), 64) << q;        // the outermost column is mostly clear
        EXPECT_EQ(at(1.2F + outer / StrokeEdge::kColumns), 255) << q;
    }
    // A grained one keeps the grain inside and fades it at the edges.
    Texture2D grain(4, 2, Color32{10, 20, 30, 200});
    const auto grained = StrokeEdge::makeGrained(grain, 10.0F);
    EXPECT_GE(grained->width(), StrokeEdge::kColumns);
    EXPECT_EQ(grained->height(), 2);
    EXPECT_EQ(grained->getPixel(grained->width() / 2, 1), (Color32{10, 20, 30, 200}));
    EXPECT_LT(grained->getPixel(0, 0).a, 10);
}

TEST(StrokeMesh, TheOutsideOfACornerIsCoveredOnce) {
    // Where the line turns, the outside is the round fan alone: a second layer there would
    // show as a darker fringe on translucent ink.
    for (const std::vector<Vector2>& corner :
         {std::vector<Vector2>{{0, 0}, {100, 0}, {100, -100}}, // right turn, 90 degrees
          std::vector<Vector2>{{0, 0}, {100, 0}, {10, 30}}}) { // left turn, about 160 degrees
        for (bool inTexture : {false, true}) {
            const StrokeMesh mesh = meshThrough(corner, edgeIn(inTexture));
            const Vector2 d0 = (corner[1] - corner[0]).normalized();
            const Vector2 d1 = (corner[2] - corner[1]).normalized();
            // A hair off the bisector, which may be the edge between two fan triangles.
            const Vector2 outward = (d0 - d1).normalized() + d0 * 0.03F;
            for (float r : {1.0F, 4.0F, 8.0F, 9.4F}) {
                const Vector2 p = corner[1] + outward * r;
                EXPECT_EQ(coverage(mesh, p).size(), 1U)
                    << "at " << r << " outside the corner, fade in the texture: " << inTexture;
            }
        }
    }
}

TEST(StrokeMesh, AnAppendedPointRebuildsOnlyTheEnd) {
    std::vector<Vector2> points;
    for (int i = 0; i < 400; ++i) {
        const float t = static_cast<float>(i);
        points.push_back({t * 6.0F, 40.0F * std::sin(t * 0.3F) + ((i / 20) % 2 == 0 ? 0 : 30)});
    }
    for (bool inTexture : {false, true}) {
        SCOPED_TRACE(inTexture ? "fade in the texture" : "fade in the vertices");
        checkGrowsAtItsEnd(points, edgeIn(inTexture));
    }
}

TEST(StrokeMesh, AStrokeWithNoDirectionIsARoundDot) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;
    };
    for (const Case& c :
         {Case{"one point", {{50, 50}}}, Case{"two equal points", {{50, 50}, {50, 50}}},
          Case{"a point and a hair's breadth", {{50, 50}, {50.0001F, 50}}}}) {
        for (bool inTexture : {false, true}) {
            SCOPED_TRACE(inTexture ? "fade in the texture" : "fade in the vertices");
            const StrokeMesh mesh = meshThrough(c.points, edgeIn(inTexture));
            EXPECT_EQ(mesh.pointCount(), 1) << c.name;
            for (const DrawVertex& v : mesh.vertices()) {
                ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y)) << c.name;
            }
            EXPECT_GT(alphaAt(mesh, {50, 50}), 254.5F) << c.name;
            EXPECT_GT(alphaAt(mesh, {50 + 8.5F, 50}), 254.5F) << c.name;
            EXPECT_GT(alphaAt(mesh, {50, 50 - 8.5F}), 254.5F) << c.name;
            EXPECT_EQ(alphaAt(mesh, {50 + 7.5F, 50 + 7.5F}), 0.0F) << c.name << ": round";
        }
    }
    StrokeMesh empty;
    empty.reset({});
    empty.build();
    EXPECT_TRUE(empty.indices().empty());
    EXPECT_FALSE(empty.append({{NAN, 0}, kWidth, kInk}));
}

TEST(StrokeMesh, DotsSitAtTheirSpacingWithGapsBetween) {
    for (bool inTexture : {false, true}) {
        StrokeMeshLayout layout = edgeIn(inTexture);
        layout.spacing = 40.0F;
        const StrokeMesh mesh =
            meshThrough({{0, 0}, {25, 0}, {50, 0}, {75, 0}, {100, 0}, {130, 0}}, layout);
        for (float x : {0.0F, 40.0F, 80.0F, 120.0F}) {
            EXPECT_EQ(alphaAt(mesh, {x, 0}), 255.0F) << x << " " << inTexture;
        }
        for (float x : {20.0F, 60.0F, 100.0F}) {
            EXPECT_EQ(alphaAt(mesh, {x, 0}), 0.0F) << x << " " << inTexture;
        }
    }
}

TEST(StrokeMesh, NoTwoTrianglesInARowLookLikeAQuad) {
    // The renderer draws two triangles of the form (a, b, c), (a, c, d) of a textured batch as
    // one rectangle copy when it can, which would split a stroke into many draw calls.
    for (const StrokeMeshLayout& layout :
         {StrokeMeshLayout{}, StrokeMeshLayout{1.0F, 0.0F, 30.0F},
          StrokeMeshLayout{1.0F, 0.0F, 0.0F, true}, StrokeMeshLayout{1.0F, 0.0F, 30.0F, true}}) {
        const StrokeMesh mesh = meshThrough(kZigZag, layout);
        const auto& q = mesh.indices();
        for (std::size_t t = 0; t + 6 <= q.size(); t += 3) {
            ASSERT_FALSE(q[t + 3] == q[t] && q[t + 4] == q[t + 2]) << "triangles at " << t;
        }
    }
}
