#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/LevelConfig.h"

namespace game {

class LineGenerator;

// A board outline for level makers: '#' a cell of the board, '.' a hole; the first text row is
// the top row of the board.
struct LevelShape {
    int Width = 0;
    int Height = 0;
    std::vector<bool> Available;  // index x + y * Width, y upward
};

std::optional<LevelShape> ParseShape(std::string_view text, std::string& error);

// The board as a level file record, arrows in the board's order.
ConfigLevelData BoardToConfig(const LineGenerator& board);

// One compact JSON line: XSize, YSize, Arrows; each arrow LineId, Dx, Dy, X, Y, Indices, BendCount.
std::string DumpBoardJson(const LineGenerator& board);
// The level file text (the same members without LineId, which readers ignore anyway).
std::string LevelFileJson(const ConfigLevelData& data);

// The first fault of a level file for play (format, requirements, greedy play clears it).
std::optional<std::string> CheckLevelText(std::string_view text);

// Generates on the shape with the stream seeded with `seed` directly.
ConfigLevelData MakeLevel(const LevelShape& shape, int seed);

// 64-bit FNV-1a, for golden digests.
uint64_t Fnv1a(std::string_view text, uint64_t hash = 1469598103934665603ull);

}  // namespace game
