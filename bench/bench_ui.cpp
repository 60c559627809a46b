// The UI layer's frame cost against SDL drawing the same quads directly (a stroke as 2,000
// segment images, and as one ink line), and pointer hit tests over a stroke-sized hierarchy.
#include "platform/core/core.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/ink_stroke.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_renderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace platform;

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

constexpr float kStep = 18.0F; // canvas units between the stroke's points

/// The points of a `segments`-segment stroke (canvas units): a winding path, kStep a step,
/// that bounces off the edges of the picture, as a finger keeps inside it. One unbroken line,
/// so its segments and its ink line cover the same pixels.
std::vector<Vector2> strokePath(int segments) {
    std::vector<Vector2> points{{-400, -600}};
    float heading = 0;
    for (int i = 0; i < segments; ++i) {
        heading += 0.35F * std::sin(static_cast<float>(i) * 0.05F);
        Vector2 d{std::cos(heading), std::sin(heading)};
        const Vector2 next = points.back() + d * kStep;
        if (std::fabs(next.x) > 500) {
            heading = Mathf::kPi - heading;
        }
        if (std::fabs(next.y) > 900) {
            heading = -heading;
        }
        d = {std::cos(heading), std::sin(heading)};
        points.push_back(points.back() + d * kStep);
    }
    return points;
}

/// A canvas with a stroke of `count` segments (solid, rotated, pointer-transparent) as the
/// line tool builds them: each starts where the previous one ended.
GameObject& buildStroke(int count, const std::function<void(GameObject&)>& before = {}) {
    Screen::setSize(kWidth, kHeight);
    GameObject& canvas = GameObject::createWith<RectTransform>("Canvas");
    canvas.addComponent<Canvas>();
    if (before) {
        before(canvas); // what the scene has before a stroke appends its segments
    }
    const std::vector<Vector2> path = strokePath(count);
    for (int i = 0; i < count; ++i) {
        const Vector2 at = path[static_cast<std::size_t>(i)];
        const Vector2 d = path[static_cast<std::size_t>(i) + 1] - at;
        GameObject& segment = GameObject::createWith<RectTransform>("LineObj");
        auto& rt = static_cast<RectTransform&>(segment.transform());
        rt.setPivot({0, 0.5F});
        rt.setParent(&canvas.transform(), false);
        rt.setLocalPosition({at.x, at.y, 0});
        rt.setSizeDelta({kStep, 10});
        rt.setLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * Mathf::kRad2Deg});
        auto& image = segment.addComponent<Image>();
        image.setColor(Color::red());
        image.setRaycastTarget(false);
    }
    return canvas;
}

// Times whole headless frames: clear, walk the scene, draw, finish. Building the stroke stays
// outside the loop, and items are segments, so the rate compares directly with
// BM_BaselineSdlGeometry.
void BM_DrawSegments(benchmark::State& state) {
    Debug::setQuiet(true);
    Engine engine;
    buildStroke(static_cast<int>(state.range(0)));
    auto renderer = Renderer::create({RenderMode::Headless, kWidth, kHeight});
    UiRenderer ui;
    for (auto _ : state) {
        renderer->beginFrame(Color::white());
        ui.drawScene(*renderer, engine.scene());
        renderer->endFrame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawSegments)->Arg(2000)->Unit(benchmark::kMillisecond);

/// The UI layer's part alone: walking the canvas and filling the draw list.
void BM_BuildSegmentList(benchmark::State& state) {
    Debug::setQuiet(true);
    Engine engine;
    buildStroke(static_cast<int>(state.range(0)));
    DrawList list;
    for (auto _ : state) {
        UiRenderer::buildSceneList(engine.scene(), list);
        // Makes the result count as used, so the compiler cannot drop the work that filled the
        // list.
        benchmark::DoNotOptimize(list.indices().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildSegmentList)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_BaselineSdlGeometry(benchmark::State& state) {
    Debug::setQuiet(true);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    {
        // The same quads, taken from the UI once, then drawn with no engine in between.
        Engine engine;
        buildStroke(static_cast<int>(state.range(0)));
        DrawList list;
        UiRenderer::buildSceneList(engine.scene(), list);
        for (const DrawVertex& v : list.vertices()) {
            // UI positions grow upwards from the bottom and SDL's grow downwards from the top, so
            // y is flipped: 100 becomes 860. Vertices are copied in order, which keeps the list's
            // indices valid for them.
            vertices.push_back({{v.position.x, static_cast<float>(kHeight) - v.position.y},
                                {v.color.r, v.color.g, v.color.b, v.color.a},
                                {v.uv.x, v.uv.y}});
        }
        indices = list.indices();
    }
    // The software renderer draws into this memory surface, so the baseline needs no window.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    // SDL_RenderGeometry without a texture blends by the renderer's draw mode, which is set here;
    // SDL_RenderClear ignores it.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        SDL_RenderPresent(renderer);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // The renderer goes first because it still refers to the surface.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_BaselineSdlGeometry)->Arg(2000)->Unit(benchmark::kMillisecond);

/// A grain picture like the default brush's: 64 x 256, alpha from 90 to 255.
std::shared_ptr<Sprite> grain() {
    auto texture = std::make_shared<Texture2D>(64, 256);
    std::uint32_t seed = 12345;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 64; ++x) {
            seed = seed * 1664525U + 1013904223U;
            texture->setPixel(x, y,
                              {255, 255, 255, static_cast<std::uint8_t>(90 + (seed >> 24) % 166)});
        }
    }
    texture->apply();
    return std::make_shared<Sprite>(texture);
}

/// A canvas with one ink line of `count` segments in the default brush's look (10 units wide,
/// grained), along the same path as buildStroke's segments.
InkStroke& buildInk(int count, const std::shared_ptr<Sprite>& texture) {
    Screen::setSize(kWidth, kHeight);
    GameObject& canvas = GameObject::createWith<RectTransform>("Canvas");
    canvas.addComponent<Canvas>();
    canvas.getComponent<Canvas>()->refreshLayout();
    GameObject& line = GameObject::createWith<RectTransform>("InkLine");
    line.transform().setParent(&canvas.transform(), false);
    auto& ink = line.addComponent<InkStroke>();
    InkStyle style;
    style.width = 10.0F;
    style.texture = texture;
    style.texturePeriod = 40.0F;
    ink.begin(style);
    const std::vector<Vector2> path = strokePath(count);
    for (std::size_t i = 0; i < path.size(); ++i) {
        ink.addPoint(path[i], Color::red(), static_cast<double>(i) / 60.0);
    }
    return ink;
}

/// A headless frame of the scene, as the game draws one.
struct Frames {
    explicit Frames(Engine& running) : engine(running) {}
    Engine& engine;
    std::unique_ptr<Renderer> renderer = Renderer::create({RenderMode::Headless, kWidth, kHeight});
    UiRenderer ui;
    void draw() {
        renderer->beginFrame(Color::white());
        ui.drawScene(*renderer, engine.scene());
        renderer->endFrame();
    }
};

void refill(InkStroke& ink, const std::vector<Vector2>& path, std::size_t count) {
    ink.clear();
    for (std::size_t i = 0; i < count; ++i) {
        ink.addPoint(path[i], Color::red(), static_cast<double>(i) / 60.0);
    }
}

/// The frame of BM_DrawSegments with the stroke drawn as one ink line instead, as play draws
/// it: the line grows by kPerFrame points a frame (the points added are in the time), from
/// 180 segments short of the count to 180 past it, then starts again (out of the time).
void BM_DrawStroke(benchmark::State& state) {
    Debug::setQuiet(true);
    Engine engine;
    constexpr std::size_t kPerFrame = 3;
    constexpr std::size_t kSpread = 180;
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::vector<Vector2> path = strokePath(static_cast<int>(count + kSpread));
    InkStroke& ink = buildInk(static_cast<int>(count - kSpread), grain());
    Frames frames(engine);
    frames.draw(); // the frames before this one drew the line so far
    std::size_t next = count - kSpread + 1;
    for (auto _ : state) {
        if (next + kPerFrame > path.size()) {
            state.PauseTiming();
            refill(ink, path, count - kSpread + 1);
            frames.draw();
            next = count - kSpread + 1;
            state.ResumeTiming();
        }
        for (std::size_t k = 0; k < kPerFrame; ++k, ++next) {
            ink.addPoint(path[next], Color::red(), static_cast<double>(next) / 60.0);
        }
        frames.draw();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawStroke)->Arg(2000)->Unit(benchmark::kMillisecond);

/// The frame that draws the whole line: the first after a stroke is laid down whole or after
/// anything that changes all of it (a resize, another brush or colour). A new line of `count`
/// segments each time (made out of the time).
void BM_DrawStrokeWhole(benchmark::State& state) {
    Debug::setQuiet(true);
    Engine engine;
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::vector<Vector2> path = strokePath(static_cast<int>(count));
    InkStroke& ink = buildInk(static_cast<int>(count), grain());
    Frames frames(engine);
    for (auto _ : state) {
        state.PauseTiming();
        refill(ink, path, path.size());
        state.ResumeTiming();
        frames.draw();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawStrokeWhole)->Arg(2000)->Unit(benchmark::kMillisecond);

/// What a move of a long stroke costs the line: one point added to a 2,000-point line.
void BM_AppendInkPoint(benchmark::State& state) {
    Debug::setQuiet(true);
    Engine engine;
    InkStroke& ink = buildInk(2000, grain());
    float x = 0;
    for (auto _ : state) {
        x += 18.0F;
        if (x > 900) {
            state.PauseTiming();
            ink.clear();
            x = 0;
            state.ResumeTiming();
        }
        ink.addPoint({x - 450, std::sin(x * 0.01F) * 300}, Color::red(), x / 1000.0);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendInkPoint)->Unit(benchmark::kMicrosecond);

/// The same ink triangles, taken from the UI once, drawn with one SDL_RenderGeometry call.
void BM_BaselineStrokeGeometry(benchmark::State& state) {
    Debug::setQuiet(true);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const auto texture = grain();
    {
        Engine engine;
        buildInk(static_cast<int>(state.range(0)), texture);
        DrawList list;
        UiRenderer::buildSceneList(engine.scene(), list);
        for (const DrawVertex& v : list.vertices()) {
            vertices.push_back({{v.position.x, static_cast<float>(kHeight) - v.position.y},
                                {v.color.r, v.color.g, v.color.b, v.color.a},
                                {v.uv.x, 1.0F - v.uv.y}});
        }
        indices = list.indices();
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const Texture2D& source = *texture->texture();
    SDL_Texture* sdlTexture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                          source.width(), source.height());
    SDL_UpdateTexture(sdlTexture, nullptr, source.pixels().data(), source.width() * 4);
    SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, sdlTexture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        SDL_RenderPresent(renderer);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    SDL_DestroyTexture(sdlTexture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_BaselineStrokeGeometry)->Arg(2000)->Unit(benchmark::kMillisecond);

// Times one pointer move over 50 targets that stay the same while the stroke grows from 10 to
// 10000 segments. One iteration is one item, so the times for the three sizes can be compared as
// they are.
void BM_RaycastMove(benchmark::State& state) {
    Debug::setQuiet(true);
    Engine engine;
    // The cost of a move must not grow with the stroke: its segments never catch the pointer.
    buildStroke(static_cast<int>(state.range(0)), [](GameObject& canvas) {
        for (int i = 0; i < 50; ++i) {
            GameObject& target = GameObject::createWith<RectTransform>("Target");
            auto& rt = static_cast<RectTransform&>(target.transform());
            rt.setParent(&canvas.transform(), false);
            // Five columns 200 apart and ten rows 180 apart: i = 7 lands at (0, -670). A square of
            // side 120 has a diagonal of about 170, so neighbours don't overlap at any rotation.
            rt.setAnchoredPosition(
                {static_cast<float>((i % 5) * 200 - 400), static_cast<float>((i / 5) * 180 - 850)});
            rt.setSizeDelta({120, 120});
            rt.setLocalEulerAngles({0, 0, static_cast<float>(i * 7)});
            // Unlike the segments, these images keep the default raycast setting.
            target.addComponent<Image>();
        }
    });
    EventSystem events;
    // One frame runs before the timing, so the first measured move doesn't meet a scene that has
    // never ticked.
    engine.tick(0.016F);
    float x = 0;
    for (auto _ : state) {
        // Sweeps the pointer along the middle of the screen in steps of 7. It reaches 546, just
        // past the width, and then starts again from 0.
        x = x > kWidth ? 0 : x + 7;
        events.process({PointerAction::Type::Move, PointerEventData::kMousePointerId, {x, 480}});
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastMove)->Arg(10)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
