#pragma once
// The largest board's frame as the frame budgets measure it, on the desktop and in the page:
// about 200 seeded lines on a 34 x 34 grid at 1080 x 1920, the board cached as a group, two bars
// of pictures and texts, and the lines either inside the group or growing from their tails.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine::render {

class SampleBoard {
public:
    SampleBoard();
    // The frame with the lines grown to the fraction t of their length (animated), or whole in
    // the cached board; version is the board group's.
    void Build(DrawList& list, bool animated, float t, uint64_t version = 1);
    size_t LineCount() const { return _lines.size(); }

private:
    void AddLines(DrawList& list, float t);
    std::vector<std::vector<Vec2>> _lines;
    std::vector<Vec2> _scratch;
};

}  // namespace engine::render
