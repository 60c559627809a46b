// Layered batches (DrawLayer): a line's settled triangles kept drawn between frames show what
// drawing them every frame shows, growing, shaken, changed and left behind.
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/render/stroke_edge.h"
#include "platform/render/stroke_mesh.h"
#include "platform/render/texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace platform;

namespace {

constexpr int kW = 160;
constexpr int kH = 120;
const Color kBackground{0.1F, 0.3F, 0.8F, 1.0F};
// Where the translucent line covers itself, two 8-bit blends onto the frame and one of the
// layer's summed alpha round apart by a few steps.
constexpr int kRounding = 3;

/// A zig-zag line in the edge-in-texture layout, grown a point at a time.
struct Line {
    StrokeMesh mesh;
    std::shared_ptr<Texture2D> texture = StrokeEdge::makePlain();
    Color32 ink{230, 40, 20, 200}; // translucent, so a second layer of it would show

    explicit Line(float lineWidth = 7.0F) : width(lineWidth) {
        StrokeMeshLayout layout;
        layout.edgeInTexture = true;
        mesh.reset(layout);
    }
    void grow(int points) {
        for (int k = 0; k < points; ++k, ++next) {
            const float t = static_cast<float>(next);
            mesh.append({{10.0F + t * 2.5F, 60.0F + 40.0F * std::sin(t * 0.4F)}, width, ink});
        }
        mesh.build();
    }
    float width;
    int next = 0;
};

std::vector<Color32> drawn(Renderer& renderer, const DrawList& list) {
    renderer.beginFrame(kBackground);
    renderer.draw(list);
    renderer.endFrame();
    return renderer.readPixels();
}

/// The largest difference of a channel between two frames.
int largestDifference(const std::vector<Color32>& a, const std::vector<Color32>& b) {
    int worst = a.size() == b.size() ? 0 : 255;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        worst = std::max({worst, std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g),
                          std::abs(a[i].b - b[i].b), std::abs(a[i].a - b[i].a)});
    }
    return worst;
}

/// The line's frame both ways: kept in a layer by `layered`, drawn whole by `plain`.
int compare(Renderer& layered, Renderer& plain, const Line& line, const DrawLayer& layer) {
    DrawList withLayer;
    DrawList without;
    const auto& v = line.mesh.vertices();
    const auto& i = line.mesh.indices();
    withLayer.addLayeredTriangles(line.texture.get(), v.data(), static_cast<int>(v.size()),
                                  i.data(), static_cast<int>(i.size()), layer);
    without.addTriangles(line.texture.get(), v.data(), static_cast<int>(v.size()), i.data(),
                         static_cast<int>(i.size()));
    return largestDifference(drawn(layered, withLayer), drawn(plain, without));
}

} // namespace

TEST(Layers, AGrowingLineKeptInALayerShowsWhatDrawingItWholeShows) {
    auto layered = Renderer::create({RenderMode::Headless, kW, kH});
    auto plain = Renderer::create({RenderMode::Headless, kW, kH});
    ASSERT_TRUE(layered && plain);
    Line line;
    line.grow(2);
    DrawLayer layer{7, 1, 0, line.ink};
    for (int frame = 0; frame < 40; ++frame) {
        line.grow(frame % 3 + 1);
        layer.settledIndexCount =
            static_cast<std::uint32_t>(line.mesh.indexCountThrough(line.mesh.pointCount() - 3));
        // The shake moves the kept part with the rest.
        const Vector2 shake = frame % 5 == 4 ? Vector2{3, -2} : Vector2{};
        layered->setShakeOffset(shake);
        plain->setShakeOffset(shake);
        ASSERT_LE(compare(*layered, *plain, line, layer), kRounding) << "frame " << frame;
        EXPECT_EQ(layered->keptLayerCount(), 1);
    }

    // Another line under the same layer: a new version draws it afresh, and so does a settled
    // part shorter than the one kept.
    Line other(4.0F);
    other.ink = {20, 200, 60, 255};
    other.grow(30);
    layer = {7, 2, static_cast<std::uint32_t>(other.mesh.indexCountThrough(20)), other.ink};
    EXPECT_LE(compare(*layered, *plain, other, layer), kRounding);
    layer.settledIndexCount = static_cast<std::uint32_t>(other.mesh.indexCountThrough(10));
    EXPECT_LE(compare(*layered, *plain, other, layer), kRounding);

    // Left behind, the layer is released like an upload.
    DrawList nothing;
    for (int frame = 0; frame < 70; ++frame) {
        drawn(*layered, nothing);
    }
    EXPECT_EQ(layered->keptLayerCount(), 0);
}

TEST(Layers, ALayeredBatchStandsAloneAndCountsOnlyTheSettledTrianglesItKeeps) {
    const DrawVertex v[4] = {
        {{0, 0}, {}, {}}, {{9, 0}, {}, {}}, {{9, 9}, {}, {}}, {{0, 9}, {}, {}}};
    const int indices[9] = {0, 1, 2, 0, 7, 3, 2, 3, 0}; // the second triangle is stray
    DrawList list;
    list.addTriangles(nullptr, v, 4, indices, 3);
    list.addLayeredTriangles(nullptr, v, 4, indices, 9, DrawLayer{3, 1, 6, {}});
    list.addTriangles(nullptr, v, 4, indices, 3);
    ASSERT_EQ(list.batches().size(), 3U);
    EXPECT_EQ(list.batches()[1].indexCount, 6U);
    EXPECT_EQ(list.batches()[1].layer.id, 3U);
    EXPECT_EQ(list.batches()[1].layer.settledIndexCount, 3U); // the stray one dropped
    EXPECT_EQ(list.batches()[2].layer.id, 0U);
}
