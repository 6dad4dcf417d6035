#pragma once
// The page's frame benchmark: the largest board's frame as the desktop's frame benchmark builds
// it (bench/FrameBench.cpp), at 1080 x 1920 with every line growing, and the largest boards built
// as the board benchmark builds them (bench/BoardBench.cpp), so the two builds compare.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/SampleBoard.h"

namespace platform::web {

class GrowingBoard {
public:
    // The frame with every line grown to the fraction t of its length.
    void Build(engine::render::DrawList& list, float t);

private:
    engine::render::SampleBoard _board;
};

// Builds count 34 x 34 boards with seeds 0 to count - 1; the milliseconds of each.
std::vector<double> BuildLargestBoards(int count);

}  // namespace platform::web
