// Stroke segments made for each stroke and destroyed at the lift, against the same segments
// taken from an object pool and given back.
#include "platform/core/core.h"
#include "platform/math/quaternion.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tools/object_pool.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace platform;

namespace {

/// A screen canvas with a drawing surface, as the game screen has.
struct Surface {
    Surface() {
        Debug::setQuiet(true);
        Screen::setSize(540, 960);
        GameObject& canvasObject = GameObject::createWith<RectTransform>("Canvas");
        canvasObject.addComponent<Canvas>();
        surface = &GameObject::createWith<RectTransform>("ImageBGDrawLine");
        surface->transform().setParent(&canvasObject.transform(), false);
        engine.tick(0.016F);
    }
    Engine engine;
    GameObject* surface = nullptr;
};

/// What the stroke does to a segment once it has one: place, colour, stretch to the next point.
void placeSegment(GameObject& segment, Transform& surface, int i) {
    auto& rt = static_cast<RectTransform&>(segment.transform());
    rt.setPivot({0.0F, 0.5F});
    rt.setLocalScale({1.0F, 1.0F, 1.0F});
    if (rt.parent() != &surface) {
        rt.setParent(&surface, false);
    }
    rt.setLocalScale({1.0F, 1.0F, 1.0F});
    rt.setLocalPosition({static_cast<float>(i % 500), static_cast<float>(i / 500) * 20.0F, 0});
    rt.setSizeDelta({18.0F, 10.0F});
    rt.setLocalRotation(Quaternion::euler(0, 0, static_cast<float>(i % 360)));
}

/// One stroke of `n` segments as the line tool makes them today: a new object each, all
/// destroyed when the finger lifts (the frame that flushes the destruction included).
void BM_StrokeSegmentsMade(benchmark::State& state) {
    Surface world;
    const auto n = static_cast<int>(state.range(0));
    std::vector<GameObject*> segments;
    segments.reserve(static_cast<std::size_t>(n));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            GameObject& segment = GameObject::createWith<RectTransform>("LineObj");
            segment.setActive(false);
            placeSegment(segment, world.surface->transform(), i);
            auto& image = segment.addComponent<Image>();
            image.setColor(Color::red());
            image.setRaycastTarget(false);
            segment.setActive(true);
            segments.push_back(&segment);
        }
        for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
            destroy(*it);
        }
        segments.clear();
        world.engine.tick(0.016F);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StrokeSegmentsMade)->Arg(2000)->Unit(benchmark::kMicrosecond);

/// The same stroke with the segments taken from a pool warmed by earlier strokes and given
/// back at the lift.
void BM_StrokeSegmentsPooled(benchmark::State& state) {
    Surface world;
    const auto n = static_cast<int>(state.range(0));
    inkpass::ObjectPool pool(
        "LineObj",
        []() -> GameObject& {
            GameObject& segment = GameObject::createWith<RectTransform>("LineObj");
            auto& image = segment.addComponent<Image>();
            image.setRaycastTarget(false);
            return segment;
        },
        n);
    pool.prewarm(n);
    std::vector<GameObject*> segments;
    segments.reserve(static_cast<std::size_t>(n));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            GameObject& segment = pool.take(&world.surface->transform());
            placeSegment(segment, world.surface->transform(), i);
            if (auto* image = segment.getComponent<Image>()) {
                image->setColor(Color::red());
            }
            segments.push_back(&segment);
        }
        for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
            pool.giveBack(**it);
        }
        segments.clear();
        world.engine.tick(0.016F);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StrokeSegmentsPooled)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
