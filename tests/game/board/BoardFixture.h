#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/board/LineGenerator.h"
#include "game/levels/LevelTool.h"

namespace game::testing {

// A board from a picture ('#' cell, '.' hole, top row first) with no lines yet.
inline void MakeShape(LineGenerator& board, std::string_view picture) {
    std::string error;
    auto shape = ParseShape(picture, error);
    ASSERT_TRUE(shape) << error;
    board.InitializeGridFromShape(shape->Width, shape->Height, shape->Available);
}

// An arrow record from cells given head first, flying (dx, dy).
inline ArrowContainer MakeArrow(const LineGenerator& board, std::initializer_list<std::pair<int, int>> cells,
                                int dx, int dy) {
    ArrowContainer a;
    a.Dx = dx;
    a.Dy = dy;
    a.HeadX = cells.begin()->first;
    a.HeadY = cells.begin()->second;
    for (auto [x, y] : cells) a.Indices.push_back(x + y * board.Width());
    return a;
}

// Registers in list order (ids 0, 1, ...).
inline int Place(LineGenerator& board, std::initializer_list<std::pair<int, int>> cells, int dx, int dy) {
    int id = board.NextLineId();
    board.RegisterArrow(MakeArrow(board, cells, dx, dy), static_cast<int>(board.Arrows().size()));
    return id;
}

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        engine::log::SetObserver(
            [](engine::log::Level level, std::string_view text, void* self) {
                static_cast<LogCapture*>(self)->Lines.emplace_back(level, std::string(text));
            },
            this);
    }
    ~LogCapture() { engine::log::SetObserver(nullptr, nullptr); }
    int Count(engine::log::Level level) const {
        int n = 0;
        for (const auto& l : Lines) n += l.first == level;
        return n;
    }
    bool Has(std::string_view text) const {
        for (const auto& l : Lines)
            if (l.second.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::pair<engine::log::Level, std::string>> Lines;
};

}  // namespace game::testing
