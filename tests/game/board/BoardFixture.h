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
#include "game/economy/GameData.h"
#include "game/leveltool/LevelTool.h"
#include "game/save/LocalDataManager.h"
#include "game/save/PrefsStore.h"
#include "tests/support/LogCapture.h"

namespace game::testing {

// The board with its build steps in reach, to test them one at a time.
struct TestBoard : LineGenerator {
    explicit TestBoard(engine::Random& random) : LineGenerator(random) {}
    using LineGenerator::AddLine;
    using LineGenerator::ClampWallHealth;
    using LineGenerator::FillRemainingGaps;
    using LineGenerator::GenerateArrows;
    using LineGenerator::GetSortedIndices;
    using LineGenerator::GetWeightedRandomMapping;
    using LineGenerator::InitializeGrid;
    using LineGenerator::IsSolvable;
    using LineGenerator::MergeShortLines;
    using LineGenerator::TryExtendAtTail;
    using LineGenerator::TryFillEmptyPoint;
    using LineGenerator::TryPlaceArrow;
};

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

// Captures log lines with the game's diagnostics switched on (PrintLog), on a store in memory,
// so the board's LogTool lines show and nobody's saved data is touched.
class LogCapture : public testsupport::LogCapture {
public:
    LogCapture() {
        PrefsStore::OpenInMemory();
        GameData::Reset();
        LocalDataManager::SetValue("PrintLog", true);
    }
    ~LogCapture() {
        GameData::Reset();
        PrefsStore::Close();
    }
};

}  // namespace game::testing
