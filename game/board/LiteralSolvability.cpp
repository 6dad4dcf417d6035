/*
 * Plays the clearing of a board greedily to find out whether every arrow can leave. Both public
 * checks gather pointers to the caller's arrows and pass them to Run, which keeps the occupancy
 * grid, the removed flags and the count, and asks CanArrowFly about one arrow at a time. A removal
 * only frees cells and raises the count that opens walls, so taking one arrow early can never
 * block another.
 */
#include "game/board/LiteralSolvability.h"

namespace game {

bool LiteralSolvability::CanArrowFly(const BoardView& board, const ArrowContainer& arrow,
                                     const std::vector<std::vector<int>>& testGrid,
                                     const std::vector<bool>& removed, int removedCount) {
    // An arrow without a direction would walk in place forever; it never leaves.
    if (arrow.Dx == 0 && arrow.Dy == 0) return false;
    // The ray starts one cell past the head, so the head does not block itself, but a body cell of
    // the same arrow further along does.
    int x = arrow.HeadX + arrow.Dx;
    int y = arrow.HeadY + arrow.Dy;
    while (board.Inside(x, y)) {
        const GridCell& cell = board.At(x, y);
        // Unavailable cells are flown over, not treated as the edge of the board.
        if (cell.IsAvailable) {
            int at = testGrid[x][y];
            if (at >= 0 && !removed[at]) return false;
            // Health 2 blocks while 0 or 1 arrows have left and lets arrows through from 2 on.
            if (cell.Health > removedCount) return false;
        }
        x += arrow.Dx;
        y += arrow.Dy;
    }
    return true;
}

bool LiteralSolvability::Run(const BoardView& board, const std::vector<const ArrowContainer*>& list,
                             int candidatePos, int& insertIdx) {
    const int w = board.Width;
    const int h = board.Height;
    const int cellCount = w * h;
    std::vector<std::vector<int>> testGrid(w, std::vector<int>(h, -1));
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        for (int index : list[i]->Indices) {
            if (index < 0 || index >= cellCount) continue;  // never write outside the grid
            testGrid[index % w][index / w] = i;
        }
    }
    std::vector<bool> removed(list.size(), false);
    int removedCount = 0;
    bool progress = true;
    while (progress) {
        progress = false;
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            if (removed[i]) continue;
            if (!CanArrowFly(board, *list[i], testGrid, removed, removedCount)) continue;
            removed[i] = true;
            ++removedCount;
            for (int index : list[i]->Indices) {
                if (index < 0 || index >= cellCount) continue;
                testGrid[index % w][index / w] = -1;
            }
            // The rank counts from zero: a candidate that leaves third sees removedCount 3 and
            // gets 2. Position -1 matches no arrow.
            if (i == candidatePos) insertIdx = removedCount - 1;
            progress = true;
        }
    }
    // An empty list counts as solvable.
    return removedCount == static_cast<int>(list.size());
}

bool LiteralSolvability::IsSolvable(const BoardView& board, const std::vector<ArrowContainer>& arrows,
                                    const ArrowContainer& candidate, int& insertIdx) {
    ++Checks;
    insertIdx = static_cast<int>(arrows.size());
    std::vector<const ArrowContainer*> list;
    list.reserve(arrows.size() + 1);
    for (const auto& a : arrows) list.push_back(&a);
    list.push_back(&candidate);
    return Run(board, list, static_cast<int>(arrows.size()), insertIdx);
}

bool LiteralSolvability::CheckAllSolvable(const BoardView& board, const std::vector<ArrowContainer>& arrows,
                                          int /*changedPos*/) {
    ++Checks;
    std::vector<const ArrowContainer*> list;
    list.reserve(arrows.size());
    for (const auto& a : arrows) list.push_back(&a);
    int unused = 0;
    return Run(board, list, -1, unused);
}

}  // namespace game
