#pragma once
#include <vector>

namespace game {

class LineGenerator;

// What a tap on a line did, decided once by the rules and handed to whoever shows it.
struct TapOutcome {
    enum class Kind { Ignored, Left, Blocked, Erased };
    Kind What = Kind::Ignored;
    int LineId = -1;
    // Blocked: the first line or wall in the way (walls have ids from LineGenerator::WallBaseId).
    int BlockedBy = -1;
    // Left: the walls that lost a point of health, and those of them that fell (wall ids).
    std::vector<int> WallsWeakened;
    std::vector<int> WallsFallen;
    // Left or erased, filled by the game manager: the last line went; the praise shows.
    bool BoardCleared = false;
    bool Praise = false;

    bool Left() const { return What == Kind::Left; }
    bool Blocked() const { return What == Kind::Blocked; }
    bool BlockedByWall() const;
};

// The tap on the board model: a line whose way out is clear leaves and every wall loses a point
// of health (one that reaches 0 falls); otherwise the line stays, blocked by the first line or
// wall on its way out. A line the board does not hold has nothing in its way and leaves.
TapOutcome TapLine(LineGenerator& board, int lineId);

}  // namespace game
