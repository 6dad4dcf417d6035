#include <benchmark/benchmark.h>

#include "engine/core/Random.h"

static void BM_RandomRange(benchmark::State& state) {
    engine::Random r(0);
    for (auto _ : state) benchmark::DoNotOptimize(r.Range(0, 10000));
}
BENCHMARK(BM_RandomRange);
