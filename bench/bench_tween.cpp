// Cost of the tween system per frame: many transform tweens running at once, and the churn of
// short tweens restarted from their completion callbacks (the rocking answer markers).
#include "platform/core/core.h"
#include "platform/tween/tweening.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

using namespace platform;

// Times a single frame step with every move in flight. Each iteration clears the tweens and starts
// them afresh with the clock paused, and a duration of 1e6 seconds means that none completes
// during the measured step.
void BM_RunningMoves(benchmark::State& state) {
    Engine engine;
    TweenManager tweens(engine);
    const auto count = static_cast<int>(state.range(0));
    std::vector<Transform*> targets;
    for (int i = 0; i < count; ++i) {
        targets.push_back(&GameObject::create("mover").transform());
    }
    for (auto _ : state) {
        state.PauseTiming();
        tweens.killAll();
        for (int i = 0; i < count; ++i) {
            doMove(*targets[static_cast<std::size_t>(i)], {100, 200, 0}, 1e6f);
        }
        // A zero-length step first, so whatever a tween does on its first update stays out of the
        // timed part.
        tweens.update(0.0f);
        state.ResumeTiming();
        tweens.update(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RunningMoves)->Arg(100)->Arg(1000);

void BM_RestartingSwings(benchmark::State& state) {
    Engine engine;
    TweenManager tweens(engine);
    const auto count = static_cast<int>(state.range(0));
    std::vector<std::function<void()>> swings(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Transform& t = GameObject::create("marker").transform();
        auto& swing = swings[static_cast<std::size_t>(i)];
        // The lambda captures its own slot in `swings` by reference and hands it on as the
        // completion callback, so each swing starts the next. The vector has its full size
        // beforehand and must not grow, or these references would dangle. At 1/60 s a frame, 0.05
        // s lasts about three frames.
        swing = [&t, &swing] { doRotate(t, {0, 0, -50}, 0.05f).onComplete(swing); };
        swing();
    }
    for (auto _ : state) {
        engine.tick(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RestartingSwings)->Arg(100)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
