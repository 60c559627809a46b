// The headless renderer draws opaque colour and opaque pictures without blending (rectangles
// of colour as rectangle fills). These cases hold it to the pixels SDL's software renderer
// gives for the same frame drawn the blending way: triangles of colour, pictures copied with
// SDL_BLENDMODE_BLEND.
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Six stripes at a pitch of 8 fill exactly this width, and both renderers and the pixel buffers
// read back are sized from these two numbers. If kW grows, stripes() needs more stripes to reach
// the right edge.
constexpr int kW = 48;
constexpr int kH = 40;

/// A software renderer of its own on a kW x kH surface, drawing everything with blending.
class Blending {
public:
    // The renderer draws straight into the surface, so the surface has to be made first. If that
    // fails, SDL gets a null surface and returns no renderer, which ok() reports.
    Blending()
        : m_surface(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888)),
          m_renderer(SDL_CreateSoftwareRenderer(m_surface)) {
        // SDL's default draw mode is to overwrite. Without this call the translucent stripes and
        // quads would replace what lies under them, and the frame would be no reference for
        // blending.
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    }
    // The renderer goes first because it still refers to the surface it draws on.
    ~Blending() {
        SDL_DestroyRenderer(m_renderer);
        SDL_FreeSurface(m_surface);
    }
    // Both pointers are owned, so a copy would destroy the same renderer and surface twice.
    Blending(const Blending&) = delete;
    Blending& operator=(const Blending&) = delete;

    [[nodiscard]] bool ok() const { return m_renderer != nullptr; }

    // A clear writes the colour as it is, whatever the blend mode, so each reference frame starts
    // from known pixels.
    void clear(Color32 c) {
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderClear(m_renderer);
    }
    /// Every batch of the list's untextured triangles, as the renderer would if it blended.
    void triangles(const DrawList& list) {
        // Positions in the list run upwards from the bottom and SDL's run downwards from the top,
        // so y becomes kH - y: a vertex at y = 0 lands on 40, the frame's lower edge. The order of
        // vertices is kept, so the list's indices can be passed on unchanged.
        std::vector<SDL_Vertex> vertices;
        for (const DrawVertex& v : list.vertices()) {
            vertices.push_back(SDL_Vertex{SDL_FPoint{v.position.x, kH - v.position.y},
                                          SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                                          SDL_FPoint{v.uv.x, 1.0F - v.uv.y}});
        }
        // The whole list goes out as one call with no texture. A list that also holds pictures
        // would show them as plain colour, so callers pass lists of colour only and add a picture
        // with copy().
        SDL_RenderGeometry(m_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           list.indices().data(), static_cast<int>(list.indices().size()));
    }
    /// `texture` copied whole, blended, onto (x0, y0)-(x1, y1) (from the bottom left).
    void copy(const Texture2D& texture, float x0, float y0, float x1, float y1, Color32 tint) {
        const int w = texture.width();
        const int h = texture.height();
        SDL_Texture* t =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        // A failed assertion leaves this method only, which is why it returns void. The calling
        // test goes on and compares a frame that lacks the picture.
        ASSERT_NE(t, nullptr);
        std::vector<std::uint32_t> rows(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Row 0 of a Texture2D is its bottom row, while SDL expects the top row first.
                // With h = 8, the first row written is the texture's row 7.
                const Color32 c = texture.getPixel(x, h - 1 - y);
                // ARGB8888 is a packed 32-bit value with alpha in the top byte, so {255, 255, 255,
                // 90} becomes 0x5AFFFFFF.
                rows[static_cast<std::size_t>(y * w + x)] =
                    (std::uint32_t{c.a} << 24U) | (std::uint32_t{c.r} << 16U) |
                    (std::uint32_t{c.g} << 8U) | std::uint32_t{c.b};
            }
        }
        SDL_UpdateTexture(t, nullptr, rows.data(), w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // The stretched cases compare filtered pixels. SDL's default is nearest sampling, which
        // would give other colours between texels.
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        // The tint multiplies the picture's channels. An alpha of 128 therefore makes even an
        // opaque picture blend, which the faded case depends on.
        SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(t, tint.a);
        const SDL_Rect src{0, 0, w, h};
        // SDL wants the top edge, which is the larger y here: a picture from y = 4 to 12 starts at
        // 40 - 12 = 28 and is 8 high.
        const SDL_FRect dst{x0, kH - y1, x1 - x0, y1 - y0};
        SDL_RenderCopyF(m_renderer, t, &src, &dst);
        SDL_DestroyTexture(t);
    }
    /// Pixels as Renderer::readPixels gives them: RGBA, rows from the top.
    std::vector<Color32> pixels() {
        std::vector<Color32> out(static_cast<std::size_t>(kW * kH));
        // ABGR8888 has red in its lowest byte, so on a little-endian machine the bytes lie in
        // memory as r, g, b, a and can be read directly into Color32.
        SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, out.data(), kW * 4);
        return out;
    }

private:
    // Members are initialised in the order they are declared, and the renderer is built from the
    // surface, so these two must not be swapped.
    SDL_Surface* m_surface;
    SDL_Renderer* m_renderer;
};

// Opaque, and unlike any stripe or quad colour, so a pixel equal to it was cleared and not drawn
// over.
const Color32 kClear{20, 30, 40, 255};

// The corners go round from (x0, y0) by way of (x0, y1). Nothing sorts them, so a case can pass x0
// greater than x1 and reach the renderer with a mirrored rectangle.
void quad(DrawList& list, const Texture2D* texture, float x0, float y0, float x1, float y1,
          Color32 color) {
    const Vector2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    list.addQuad(texture, corners, color);
}

/// Translucent stripes to draw on, so a pixel drawn without blending that should have been
/// blended shows.
void stripes(DrawList& list) {
    // Stripe i covers 5 of every 8 columns: 0-4, 8-12 and so on up to 40-44. Columns such as 5, 6
    // and 7 keep the clear colour, so each frame has both blended and untouched background. Red
    // reaches 40 * 5 = 200 at most and fits its byte.
    for (int i = 0; i < 6; ++i) {
        const float x = static_cast<float>(i * 8);
        quad(list, nullptr, x, 0, x + 5, kH,
             Color32{static_cast<std::uint8_t>(40 * i), 200, 90, 120});
    }
}

// Each call makes a new renderer, so no earlier frame or upload can affect the result. A fatal
// assertion can't be used in a function that returns a value, so a failure is recorded and an
// empty vector returned, which differing() reports as -1 against a full frame.
std::vector<Color32> drawn(const DrawList& list) {
    auto renderer = Renderer::create({RenderMode::Headless, kW, kH});
    EXPECT_TRUE(renderer);
    if (!renderer) {
        return {};
    }
    renderer->beginFrame(kClear.toColor());
    renderer->draw(list);
    renderer->endFrame();
    return renderer->readPixels();
}

/// The list's untextured triangles drawn the blending way over kClear (nothing when SDL
/// cannot make the renderer: then no frame compares equal).
std::vector<Color32> blendedTriangles(const DrawList& list) {
    // The pixels are copied out before this goes out of scope and takes its surface with it.
    Blending reference;
    EXPECT_TRUE(reference.ok());
    if (!reference.ok()) {
        return {};
    }
    reference.clear(kClear);
    reference.triangles(list);
    return reference.pixels();
}

// Gives the number of unequal pixels, so a failure shows how far off the frame is. Different sizes
// give -1, which can't pass for the 0 the tests expect and keeps the loop from reading past the
// shorter vector.
int differing(const std::vector<Color32>& a, const std::vector<Color32>& b) {
    if (a.size() != b.size()) {
        return -1;
    }
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        n += a[i] == b[i] ? 0 : 1;
    }
    return n;
}

} // namespace

TEST(OpaqueDraw, ColourRectanglesCoverThePixelsTheirTrianglesWould) {
    struct Case {
        const char* name;
        float x0, y0, x1, y1;
        Color32 color;
    };
    // No expected coverage is written down: SDL's triangles decide it, and the fill has to match
    // them pixel for pixel. The edges try the roundings that could go wrong, such as 2.999 against
    // 9.001, a width of 0.7 and corners off the frame. The last case has alpha 128, so a plain
    // fill there would hide the stripes.
    const Case cases[] = {
        {"whole pixels", 4, 6, 20, 18, {250, 10, 10, 255}},
        {"fractions", 3.32F, 5.85F, 30.68F, 22.21F, {59, 51, 85, 255}},
        {"fractions just under whole", 2.999F, 4.999F, 9.001F, 11.001F, {10, 250, 10, 255}},
        {"narrower than a pixel", 10.2F, 3.1F, 10.9F, 30.7F, {10, 10, 250, 255}},
        {"left of and below the frame", -6.5F, -3.7F, 7.4F, 5.6F, {200, 200, 10, 255}},
        {"over the top right", 40.5F, 33.25F, 60.75F, 55.5F, {10, 200, 200, 255}},
        {"the whole frame and more", -1, -1, kW + 1, kH + 1, {246, 238, 221, 255}},
        {"corners given right to left", 30.6F, 20.4F, 12.2F, 8.8F, {120, 20, 220, 255}},
        {"translucent: blended", 5.5F, 5.5F, 25.5F, 25.5F, {250, 250, 250, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        stripes(list);
        quad(list, nullptr, c.x0, c.y0, c.x1, c.y1, c.color);
        quad(list, nullptr, 1.5F, 30.25F, 9.75F, 38.5F, {1, 2, 3, 255}); // a second in one batch
        EXPECT_EQ(differing(drawn(list), blendedTriangles(list)), 0);
    }
}

TEST(OpaqueDraw, ColourTrianglesThatAreNoRectangleStayTriangles) {
    DrawList list;
    stripes(list);
    // All four vertices are opaque and the indices are those of a quad, so a check of alpha and
    // indices alone would take this for a rectangle. Only the corner positions and the differing
    // colours tell it apart.
    const DrawVertex vertices[4] = {{{2, 3}, {250, 0, 0, 255}, {}},
                                    {{10, 35}, {0, 250, 0, 255}, {}},
                                    {{44, 30}, {0, 0, 250, 255}, {}},
                                    {{40, 1}, {250, 250, 0, 255}, {}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3}; // a quad's layout, but sheared and shaded
    list.addTriangles(nullptr, vertices, 4, indices, 6);
    EXPECT_EQ(differing(drawn(list), blendedTriangles(list)), 0);
}

TEST(OpaqueDraw, PicturesGiveTheBlendedPixelsAndTranslucentOnesStillBlend) {
    auto opaque = std::make_shared<Texture2D>(7, 8); // odd: a row ends in half a pair
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 7; ++x) {
            // Each pixel gets a colour of its own, so a picture that is shifted or mirrored shows
            // up. The values stay within a byte: 180 and 210 at most, and blue never below 200 - 6
            // * 7 = 158.
            opaque->setPixel(x, y,
                             Color32{static_cast<std::uint8_t>(x * 30),
                                     static_cast<std::uint8_t>(y * 30),
                                     static_cast<std::uint8_t>(200 - x * y), 255});
        }
    }
    opaque->apply();
    // One pixel that lets the stripes through, at each place in a row's pairs of pixels.
    auto holed = [&](int x) {
        auto texture = std::make_shared<Texture2D>(7, 8);
        (void)texture->setPixels(opaque->pixels());
        // Only this one pixel lets the background through. Treating the picture as opaque because
        // its other 55 pixels are would give a wrong frame.
        texture->setPixel(x, 4, Color32{255, 255, 255, 90});
        texture->apply();
        return texture;
    };
    // With 7 pixels to a row the pairs are 0-1, 2-3 and 4-5, with 6 left alone: 2 is first in a
    // pair, 3 second and 6 the odd one at the end. These variables also keep the textures alive,
    // since the cases hold bare pointers.
    const auto holedFirst = holed(2);
    const auto holedSecond = holed(3);
    const auto holedLast = holed(6);
    struct Case {
        const char* name;
        const Texture2D* texture;
        float x0, y0, x1, y1;
        Color32 tint;
    };
    // From 4 to 11 and 4 to 12 is 7 x 8, the picture's own size, so no scaling takes place; 3 to
    // 37 and 5 to 26 stretches it to 34 x 21. The faded case has an opaque picture but a tint
    // alpha of 128, so it must blend.
    const Case cases[] = {
        {"opaque, pixel for pixel", opaque.get(), 4, 4, 11, 12, {255, 255, 255, 255}},
        {"opaque, stretched", opaque.get(), 3, 5, 37, 26, {255, 255, 255, 255}},
        {"opaque, stretched over the edge", opaque.get(), 30, 20, 60, 50, {255, 255, 255, 255}},
        {"opaque, tinted", opaque.get(), 3, 5, 37, 26, {200, 120, 255, 255}},
        {"opaque, faded", opaque.get(), 3, 5, 37, 26, {255, 255, 255, 128}},
        {"a translucent pixel, pixel for pixel",
         holedFirst.get(),
         4,
         4,
         11,
         12,
         {255, 255, 255, 255}},
        {"a translucent pixel, stretched", holedFirst.get(), 3, 5, 37, 26, {255, 255, 255, 255}},
        {"a translucent pixel second in a pair",
         holedSecond.get(),
         4,
         4,
         11,
         12,
         {255, 255, 255, 255}},
        {"a translucent pixel last in a row", holedLast.get(), 4, 4, 11, 12, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        stripes(list);
        quad(list, c.texture, c.x0, c.y0, c.x1, c.y1, c.tint);
        Blending reference;
        ASSERT_TRUE(reference.ok());
        reference.clear(kClear);
        // triangles() can't draw a picture, so the reference gets the stripes from a list of their
        // own and then the picture through copy(), in the same order as the tested list has them.
        DrawList background;
        stripes(background);
        reference.triangles(background);
        reference.copy(*c.texture, c.x0, c.y0, c.x1, c.y1, c.tint);
        const auto pixels = drawn(list);
        EXPECT_EQ(differing(pixels, reference.pixels()), 0);
    }
}

TEST(OpaqueDraw, APictureRedrawnWithATranslucentPixelBlendsAgain) {
    // One renderer is kept for both frames here. drawn() would start afresh and could not show
    // whether something remembered about the old pixels outlives apply().
    auto texture = std::make_shared<Texture2D>(4, 4, Color32{250, 250, 250, 255});
    DrawList list;
    stripes(list);
    quad(list, texture.get(), 0, 0, kW, kH, {255, 255, 255, 255});
    auto renderer = Renderer::create({RenderMode::Headless, kW, kH});
    ASSERT_TRUE(renderer);
    auto frame = [&] {
        renderer->beginFrame(kClear.toColor());
        renderer->draw(list);
        renderer->endFrame();
        return renderer->readPixels();
    };
    const auto covered = frame();
    EXPECT_EQ(covered[2], (Color32{250, 250, 250, 255}));
    // With alpha 0 the picture adds nothing, so the second frame must look like the stripes alone.
    // The list is not rebuilt: it refers to the same texture, and only the texture's pixels
    // change.
    texture->fill(Color32{250, 250, 250, 0});
    texture->apply();
    const auto seeThrough = frame();
    EXPECT_EQ(seeThrough[6], kClear);     // x = 6 on the top row: between two stripes
    EXPECT_NE(seeThrough[2], covered[2]); // under the first stripe
}

TEST(OpaqueDraw, AFrameIsClearedUnlessItsFirstDrawCoversItWithOpaqueColour) {
    // Each frame follows one of stripes on another colour, which must not show through.
    struct Case {
        const char* name;
        float x0, y0, x1, y1;
        Color32 color;
    };
    // The first quad runs from -0.5 to 48.5 and leaves no pixel uncovered. The next two stop half
    // a pixel short on one side, and the last covers the frame but lets the clear colour through,
    // so in these three the clear still matters.
    const Case cases[] = {
        {"covers it", -0.5F, 0, kW + 0.5F, kH, {246, 238, 221, 255}},
        {"a column short", 0, 0, kW - 0.5F, kH, {246, 238, 221, 255}},
        {"a row short", 0, 0.5F, kW, kH, {246, 238, 221, 255}},
        {"translucent", 0, 0, kW, kH, {246, 238, 221, 200}},
    };
    // Shared by all the cases on purpose: the pixels of the frame before are what would show if a
    // needed clear were left out.
    auto renderer = Renderer::create({RenderMode::Headless, kW, kH});
    ASSERT_TRUE(renderer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList before;
        stripes(before);
        renderer->beginFrame(Color{0.9F, 0.1F, 0.6F, 1});
        renderer->draw(before);
        renderer->endFrame();
        DrawList list;
        quad(list, nullptr, c.x0, c.y0, c.x1, c.y1, c.color);
        // A second, smaller quad, so the covering one is the first draw of the frame but not the
        // only one.
        quad(list, nullptr, 4, 4, 9, 9, {1, 2, 3, 255});
        renderer->beginFrame(kClear.toColor());
        renderer->draw(list);
        renderer->endFrame();
        // The reference always clears to kClear on a new surface, so anything left from the
        // striped frame counts as a difference.
        EXPECT_EQ(differing(renderer->readPixels(), blendedTriangles(list)), 0);
    }
    renderer->beginFrame(kClear.toColor()); // nothing drawn: cleared all the same
    renderer->endFrame();
    const auto empty = renderer->readPixels();
    // All 48 * 40 = 1920 pixels must match exactly, so kClear also has to survive the trip through
    // float channels and back to bytes.
    EXPECT_EQ(std::count(empty.begin(), empty.end(), kClear), kW * kH);
}
