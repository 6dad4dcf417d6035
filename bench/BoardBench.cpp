// Full level builds on the largest boards, with the game's fast solvability check and with the
// literal one, measured in the same run so the ratio is the gate.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/board/FastSolvability.h"
#include "game/board/LineGenerator.h"

namespace {
using namespace game;
using Clock = std::chrono::steady_clock;

struct Figures {
    std::vector<double> ms;
    double checks = 0;
    double fallbacks = 0;
    double rebuilds = 0;
};

using Build = std::function<void(LineGenerator&, int)>;

// One board generator with its own stream and check; `Step(build, i)` makes board i and keeps
// its milliseconds.
class Runner {
public:
    explicit Runner(bool fast) : _random(0), _board(_random) {
        if (fast) {
            _board.SetSolvability(std::make_unique<FastSolvability>());
        } else {
            _board.SetSolvability(std::make_unique<LiteralSolvability>());
        }
    }
    void Step(const Build& build, int i) {
        const uint64_t before = _board.Solvability().Checks;
        auto t0 = Clock::now();
        build(_board, i);
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(_board.Arrows().data());
        _figures.ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        _figures.checks += static_cast<double>(_board.Solvability().Checks - before);
    }
    Figures Done() {
        const double count = static_cast<double>(_figures.ms.size());
        _figures.checks /= count;
        if (auto* fs = dynamic_cast<FastSolvability*>(&_board.Solvability())) {
            _figures.fallbacks = static_cast<double>(fs->LiteralFallbacks) / count;
            _figures.rebuilds = static_cast<double>(fs->Rebuilds) / count;
        }
        return _figures;
    }

private:
    engine::Random _random;
    LineGenerator _board;
    Figures _figures;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
double Worst(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}
double Sum(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return s;
}

void Compare(benchmark::State& state, int count, const Build& build) {
    // The build's log lines would time the terminal, not the board.
    auto logger = engine::log::Logger();
    const auto level = logger->level();
    logger->set_level(spdlog::level::off);
    Figures fast, literal;
    for (auto _ : state) {
        // Board by board, so that both checks meet the same machine load: the ratio is the gate.
        Runner fastRunner(true), literalRunner(false);
        for (int i = 0; i < count; ++i) {
            fastRunner.Step(build, i);
            literalRunner.Step(build, i);
        }
        fast = fastRunner.Done();
        literal = literalRunner.Done();
    }
    logger->set_level(level);
    state.counters["fast_median_ms"] = Median(fast.ms);
    state.counters["fast_worst_ms"] = Worst(fast.ms);
    state.counters["literal_median_ms"] = Median(literal.ms);
    state.counters["literal_worst_ms"] = Worst(literal.ms);
    state.counters["speedup"] = Sum(literal.ms) / Sum(fast.ms);
    state.counters["checks_per_board"] = literal.checks;
    state.counters["fast_fallbacks_per_board"] = fast.fallbacks;
    state.counters["fast_rebuilds_per_board"] = fast.rebuilds;
}

void BM_Levels101To300(benchmark::State& state) {
    Compare(state, 200, [](LineGenerator& board, int i) {
        board.Context = {};
        board.Context.PassCount = 101 + i;
        board.StartLineFromEditor();
    });
}
BENCHMARK(BM_Levels101To300)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Board34x34Seeds0To99(benchmark::State& state) {
    const std::vector<bool> all(34 * 34, true);
    Compare(state, 100, [&](LineGenerator& board, int seed) {
        board.Random().Seed(seed);
        board.GenerateOnShape(34, 34, all);
    });
}
BENCHMARK(BM_Board34x34Seeds0To99)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ChallengeBoards(benchmark::State& state) {
    Compare(state, 100, [](LineGenerator& board, int i) {
        board.Context = {};
        board.Context.IsChallenge = true;
        board.Context.PassCount = 1 + i;
        board.StartLineFromEditor();
    });
}
BENCHMARK(BM_ChallengeBoards)->Iterations(1)->Unit(benchmark::kMillisecond);

// The whole build on a full N x N shape with the game's check, per cell: the cost should grow
// with the board, not faster.
void BM_BuildPerCell(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<bool> all(static_cast<size_t>(n) * n, true);
    auto logger = engine::log::Logger();
    const auto level = logger->level();
    logger->set_level(spdlog::level::off);
    Runner runner(true);
    const int boards = n >= 100 ? 12 : n >= 60 ? 20 : 40;
    for (auto _ : state) {
        for (int seed = 0; seed < boards; ++seed)
            runner.Step(
                [&](LineGenerator& board, int s) {
                    board.Random().Seed(s);
                    board.GenerateOnShape(n, n, all);
                },
                seed);
    }
    logger->set_level(level);
    const Figures f = runner.Done();
    state.counters["median_us_per_cell"] = Median(f.ms) * 1000.0 / (static_cast<double>(n) * n);
    state.counters["worst_us_per_cell"] = Worst(f.ms) * 1000.0 / (static_cast<double>(n) * n);
}
BENCHMARK(BM_BuildPerCell)->Arg(20)->Arg(34)->Arg(60)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
