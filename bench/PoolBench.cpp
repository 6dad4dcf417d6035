// Many objects taken from a pool at once (a burst of coins, a board's worth of dots) and given
// back: the cost should grow with the count, not with its square.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/Pool.h"

namespace {

void BM_PoolTakeAtOnce(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<engine::GameObject*> out;
    out.reserve(count);
    for (auto _ : state) {
        state.PauseTiming();
        engine::Scene scene;
        engine::Pool pool(
            scene, [](engine::Scene& s, engine::GameObject* parent) { return s.Create("Dot", parent); });
        out.clear();
        state.ResumeTiming();
        for (size_t i = 0; i < count; ++i) out.push_back(pool.Take());
        for (auto* o : out) pool.Return(o);
        for (size_t i = 0; i < count; ++i) out[i] = pool.Take();
        benchmark::DoNotOptimize(pool.InUse());
        state.PauseTiming();
        scene.Clear();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_PoolTakeAtOnce)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
