// Object-model costs against the plain C++ they stand in for.
#include "platform/core/core.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace platform;

namespace {

struct Counter : Behaviour {
    int value = 0;
    void update() override { benchmark::DoNotOptimize(++value); }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void update() = 0;
};

struct Plain : PlainBase {
    int value = 0;
    void update() override { benchmark::DoNotOptimize(++value); }
};

// Never made, but there: with Plain the only kind of PlainBase in this file, the compiler
// proves every object is a Plain and turns the baseline's calls into an inlined increment (no
// call at all), which is not the loop it stands for. A frame's loop does not know its types.
struct OtherPlain : PlainBase {
    long value = 0;
    void update() override { benchmark::DoNotOptimize(--value); }
};

[[gnu::noinline]] std::unique_ptr<PlainBase> makePlain(bool other) {
    if (other) {
        return std::make_unique<OtherPlain>();
    }
    return std::make_unique<Plain>();
}

// A heap object of the size our game object + transform + component add up to.
struct Blob {
    unsigned char bytes[sizeof(GameObject) + sizeof(Transform) + sizeof(Counter)];
};

void BM_UpdateComponents(benchmark::State& state) {
    Debug::setQuiet(true);
    Engine engine;
    const auto n = state.range(0);
    for (std::int64_t i = 0; i < n; ++i) {
        GameObject::create("o").addComponent<Counter>();
    }
    engine.tick(0.016F); // starts everything
    for (auto _ : state) {
        engine.tick(0.016F);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UpdateComponents)->Arg(10000);

void BM_BaselineVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    const auto n = state.range(0);
    bool other = false;
    benchmark::DoNotOptimize(other); // not known to be false where the objects are made
    for (std::int64_t i = 0; i < n; ++i) {
        objects.push_back(makePlain(other));
    }
    for (auto _ : state) {
        for (auto& o : objects) {
            o->update();
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BaselineVirtualCalls)->Arg(10000);

void BM_CreateDestroyUIObjects(benchmark::State& state) {
    Debug::setQuiet(true);
    Engine engine;
    const auto n = state.range(0);
    std::vector<GameObject*> made;
    made.reserve(static_cast<std::size_t>(n));
    GameObject& parent = GameObject::create("surface");
    for (auto _ : state) {
        for (std::int64_t i = 0; i < n; ++i) {
            GameObject& o = GameObject::create("LineObj");
            o.transform().setParent(&parent.transform(), false);
            o.addComponent<Counter>();
            made.push_back(&o);
        }
        for (GameObject* o : made) {
            destroy(o);
        }
        made.clear();
        engine.tick(0.016F);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CreateDestroyUIObjects)->Arg(2000);

void BM_BaselineNewDelete(benchmark::State& state) {
    const auto n = state.range(0);
    std::vector<std::unique_ptr<Blob>> made;
    made.reserve(static_cast<std::size_t>(n));
    for (auto _ : state) {
        for (std::int64_t i = 0; i < n; ++i) {
            made.push_back(std::make_unique<Blob>());
            benchmark::DoNotOptimize(made.back().get());
        }
        made.clear();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BaselineNewDelete)->Arg(2000);

} // namespace

BENCHMARK_MAIN();
