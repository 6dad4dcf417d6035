/*
 * Plays one tap on the board and records what changed. CanGo decides first, and a blocked line
 * returns before anything is altered; otherwise the line is removed before the walls lose health.
 */
#include "game/board/Tap.h"

#include <algorithm>

#include "game/board/LineGenerator.h"

namespace game {

bool TapOutcome::BlockedByWall() const {
    return What == Kind::Blocked && BlockedBy >= LineGenerator::WallBaseId;
}

TapOutcome TapLine(LineGenerator& board, int lineId) {
    TapOutcome out;
    out.LineId = lineId;
    const int blocker = board.CanGo(lineId);
    if (blocker != -1) {
        out.What = TapOutcome::Kind::Blocked;
        out.BlockedBy = blocker;
        return out;
    }
    out.What = TapOutcome::Kind::Left;
    board.RemoveLine(lineId);
    for (int cell : board.Walls()) out.WallsWeakened.push_back(board.Cell(cell).LineId);
    // A copy, because Walls() refers to the board's own list; before[i] and WallsWeakened[i] name
    // the same wall.
    const std::vector<int> before = board.Walls();
    board.AllWallLossHealth();
    for (size_t i = 0; i < before.size(); ++i)
        if (std::find(board.Walls().begin(), board.Walls().end(), before[i]) == board.Walls().end())
            out.WallsFallen.push_back(out.WallsWeakened[i]);
    return out;
}

}  // namespace game
