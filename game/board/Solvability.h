#pragma once
#include <cstdint>
#include <vector>

#include "game/board/BoardTypes.h"

namespace game {

// What a solvability check reads of the board: its size and the cells (index x + y * Width).
struct BoardView {
    int Width = 0;
    int Height = 0;
    const GridCell* Cells = nullptr;
    // Changes whenever the committed arrows, the grid shape or a wall change.
    uint64_t Revision = 0;

    const GridCell& At(int x, int y) const { return Cells[x + y * Width]; }
    bool Inside(int x, int y) const { return x >= 0 && x < Width && y >= 0 && y < Height; }
};

// A commit the board can describe to a check that keeps bookkeeping between calls.
struct BoardChange {
    enum class Kind { Inserted, Grown };
    Kind Type = Kind::Inserted;
    int Pos = 0;  // list position of the inserted or grown arrow
};

// The greedy play test behind every generation step: can all arrows leave, one after another?
class ISolvability {
public:
    virtual ~ISolvability() = default;

    // `arrows` plus `candidate` appended at the end. On success `insertIdx` is the candidate's
    // rank in the clearing order of the simulation.
    virtual bool IsSolvable(const BoardView& board, const std::vector<ArrowContainer>& arrows,
                            const ArrowContainer& candidate, int& insertIdx) = 0;

    // `arrows` as they stand. `changedPos` names the one arrow changed in place since the board
    // last committed (grown by one cell at its tail or head), or -1 when that is not known.
    virtual bool CheckAllSolvable(const BoardView& board, const std::vector<ArrowContainer>& arrows,
                                  int changedPos) = 0;

    // Called while the arrows are still as committed, just before one is changed in place and
    // checked with CheckAllSolvable(changedPos).
    virtual void Prepare(const BoardView& /*board*/, const std::vector<ArrowContainer>& /*arrows*/) {}

    // The board committed `change`; `previousRevision` names the state just before it.
    virtual void Committed(const BoardView& /*board*/, const std::vector<ArrowContainer>& /*arrows*/,
                           uint64_t /*previousRevision*/, BoardChange /*change*/) {}

    // Number of checks answered, for benchmarks and reports.
    uint64_t Checks = 0;
};

}  // namespace game
