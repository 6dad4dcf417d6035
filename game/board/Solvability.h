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

    // Number of checks answered, for benchmarks and reports.
    uint64_t Checks = 0;
};

// The check exactly as designed: a fresh test grid and passes over all arrows until one pass
// removes nothing. Slow but plain; it is the reference the fast check is proven against.
class LiteralSolvability final : public ISolvability {
public:
    bool IsSolvable(const BoardView& board, const std::vector<ArrowContainer>& arrows,
                    const ArrowContainer& candidate, int& insertIdx) override;
    bool CheckAllSolvable(const BoardView& board, const std::vector<ArrowContainer>& arrows,
                          int changedPos) override;

    // The ray test of one arrow inside the simulation.
    static bool CanArrowFly(const BoardView& board, const ArrowContainer& arrow,
                            const std::vector<std::vector<int>>& testGrid, const std::vector<bool>& removed,
                            int removedCount);

private:
    bool Run(const BoardView& board, const std::vector<const ArrowContainer*>& list, int candidatePos,
             int& insertIdx);
};

// The same answers (and the same insertIdx) from bookkeeping kept between calls: while the
// committed arrows stay as they are, a check only looks at what the candidate touches.
class FastSolvability final : public ISolvability {
public:
    bool IsSolvable(const BoardView& board, const std::vector<ArrowContainer>& arrows,
                    const ArrowContainer& candidate, int& insertIdx) override;
    bool CheckAllSolvable(const BoardView& board, const std::vector<ArrowContainer>& arrows,
                          int changedPos) override;
    void Prepare(const BoardView& board, const std::vector<ArrowContainer>& arrows) override {
        EnsureCache(board, arrows);
    }

    // Checks handed to the literal check (walls, shared cells, unknown changes) and rebuilds of
    // the bookkeeping, for benchmarks.
    uint64_t LiteralFallbacks = 0;
    uint64_t Rebuilds = 0;

private:
    static constexpr int kNever = 0x3fffffff;

    bool Fresh(const BoardView& board, const std::vector<ArrowContainer>& arrows) const;
    void EnsureCache(const BoardView& board, const std::vector<ArrowContainer>& arrows);
    void Simulate();
    // Cells of the committed arrow at `pos` that it really occupies (available cells).
    template <class F>
    void ForOwnedCells(int pos, F&& f) const;
    bool TailGrown(const BoardView& board, const ArrowContainer& now, int pos);
    bool HeadGrown(const BoardView& board, const ArrowContainer& now, int pos);
    int CountUpTo(int pass) const;

    bool _valid = false;
    uint64_t _revision = 0;
    int _width = 0;
    int _height = 0;
    int _count = 0;
    bool _fastOk = false;      // no walls, no shared cells, unit steps: otherwise ask the literal check
    bool _allSolvable = false;

    std::vector<int> _owner;        // cell -> arrow position, available cells only
    std::vector<int> _pass;         // arrow position -> removal pass (from 1), kNever if never
    std::vector<int> _upTo;         // _upTo[p] = arrows removed in passes 1..p
    std::vector<int> _watchStart;   // cell -> range in _watch
    std::vector<int> _watch;        // arrows whose exit ray crosses the cell
    std::vector<int> _blocked;      // scratch: occupied cells left on each ray
    std::vector<int> _cellStart;    // committed arrows, flattened
    std::vector<int> _cells;
    std::vector<ArrowContainer> _heads;  // committed head and direction (Indices left empty)
    std::vector<uint64_t> _now, _next;

    // Scratch marks, compared against a generation counter so nothing is cleared per call.
    std::vector<uint32_t> _cellMark;
    std::vector<uint32_t> _arrowMark;
    std::vector<uint32_t> _blockerMark;
    uint32_t _mark = 0;
    std::vector<int> _stack;

    LiteralSolvability _literal;
};

}  // namespace game
