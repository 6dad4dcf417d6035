/*
 * Serves the page's frame and board benchmarks. One half forwards a growth fraction to the sample
 * board, which fills the draw list; the other generates full square boards in a loop, with logging
 * silenced, and returns wall-clock milliseconds in seed order.
 */
#include "platform/web/GrowingBoard.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include <spdlog/spdlog.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/board/FastSolvability.h"
#include "game/board/LineGenerator.h"

namespace platform::web {

using namespace engine;
using namespace engine::render;

namespace {

// The largest boards the levels reach.
constexpr int kGrid = 34;

}  // namespace

void GrowingBoard::Build(DrawList& list, float t) {
    _board.Build(list, true, t);
}

std::vector<double> BuildLargestBoards(int count) {
    // The build's log lines would time the console, not the board.
    auto logger = engine::log::Logger();
    const auto level = logger->level();
    logger->set_level(spdlog::level::off);
    const std::vector<bool> all(kGrid * kGrid, true);
    engine::Random random(0);
    game::LineGenerator board(random);
    board.SetSolvability(std::make_unique<game::FastSolvability>());
    std::vector<double> ms;
    for (int seed = 0; seed < count; ++seed) {
        auto t0 = std::chrono::steady_clock::now();
        // Seeding restarts the random sequence inside the timed span, so a board's draws do not
        // depend on how many the boards before it took.
        board.Random().Seed(seed);
        board.GenerateOnShape(kGrid, kGrid, all);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    logger->set_level(level);
    return ms;
}

}  // namespace platform::web
