#pragma once
#include <cstdint>
#include <vector>

#include "game/board/LiteralSolvability.h"

namespace game {

// The same answers (and the same insertIdx) from bookkeeping kept between calls: while the
// committed arrows stay as they are, a check only looks at what the candidate touches, and a
// commit the board describes (an arrow inserted, an arrow grown by one cell) updates only what
// waits behind the change.
class FastSolvability final : public ISolvability {
public:
    bool IsSolvable(const BoardView& board, const std::vector<ArrowContainer>& arrows,
                    const ArrowContainer& candidate, int& insertIdx) override;
    bool CheckAllSolvable(const BoardView& board, const std::vector<ArrowContainer>& arrows,
                          int changedPos) override;
    void Prepare(const BoardView& board, const std::vector<ArrowContainer>& arrows) override {
        EnsureCache(board, arrows);
    }
    void Committed(const BoardView& board, const std::vector<ArrowContainer>& arrows,
                   uint64_t previousRevision, BoardChange change) override;

    // Checks handed to the literal check (walls, shared cells, unknown changes) and full rebuilds
    // of the bookkeeping, for benchmarks.
    uint64_t LiteralFallbacks = 0;
    uint64_t Rebuilds = 0;

private:
    static constexpr int kNever = 0x3fffffff;

    bool Fresh(const BoardView& board, const std::vector<ArrowContainer>& arrows) const {
        return _valid && _revision == board.Revision && _width == board.Width && _height == board.Height &&
               _count == static_cast<int>(arrows.size());
    }
    void EnsureCache(const BoardView& board, const std::vector<ArrowContainer>& arrows) {
        if (!Fresh(board, arrows)) Rebuild(board, arrows);
    }
    void Rebuild(const BoardView& board, const std::vector<ArrowContainer>& arrows);
    // Recomputes the passes of `_seeds` and of everything waiting behind them, or of every arrow
    // when `all` (the seeds then stay empty).
    void Repass(const BoardView& board, bool all = false);
    // The same when passes can only grow: follows only the arrows whose pass really rises.
    void Relax(const BoardView& board);
    void AddWatch(const BoardView& board, int slot);
    void DropWatch(const BoardView& board, int slot);
    void AddWaiter(int slot, int watcher);
    void DropWaiter(int slot, int watcher);
    // Gives `c` to `slot`: the arrows watching it now wait for that slot.
    void OwnCell(int slot, int c);
    bool TailGrown(const BoardView& board, int slot, int cell);
    bool HeadGrown(const BoardView& board, const ArrowContainer& now, int slot);
    // Rebuilds `_upTo` from `_hist`.
    void CountPasses();
    int CountUpTo(int pass) const;
    template <class F>
    void ForRay(const BoardView& /*board*/, const ArrowContainer& a, F&& f) const {
        // The exit ray as cell indices: start one step ahead of the head, walk to the edge.
        int steps;
        if (a.Dx > 0) {
            steps = _width - 1 - a.HeadX;
        } else if (a.Dx < 0) {
            steps = a.HeadX;
        } else if (a.Dy > 0) {
            steps = _height - 1 - a.HeadY;
        } else {
            steps = a.HeadY;
        }
        if (a.HeadX < 0 || a.HeadX >= _width || a.HeadY < 0 || a.HeadY >= _height) {
            // A head off the grid (never generated): walk it the slow way.
            for (int x = a.HeadX + a.Dx, y = a.HeadY + a.Dy; x >= 0 && x < _width && y >= 0 && y < _height;
                 x += a.Dx, y += a.Dy)
                f(x + y * _width);
            return;
        }
        const int step = a.Dx + a.Dy * _width;
        for (int c = a.HeadX + a.HeadY * _width + step; steps > 0; --steps, c += step) f(c);
    }
    bool Available(int c) const { return _avail[c] != 0; }
    // The bit of `_deadStarts` for a two-cell start (head, then the cell right behind it), or 0
    // when the candidate is not one. With the head inside the grid, head cell and direction
    // name the whole candidate.
    uint8_t StartBit(const ArrowContainer& c) const {
        if (c.Indices.size() != 2 || c.HeadX < 0 || c.HeadX >= _width || c.HeadY < 0 || c.HeadY >= _height)
            return 0;
        const int head = c.HeadX + c.HeadY * _width;
        if (c.Indices[0] != head || c.Indices[1] != head - (c.Dx + c.Dy * _width)) return 0;
        const int dir = c.Dx != 0 ? (c.Dx > 0 ? 0 : 1) : (c.Dy > 0 ? 2 : 3);
        return static_cast<uint8_t>(1u << dir);
    }

    bool _valid = false;
    uint64_t _revision = 0;
    int _width = 0;
    int _height = 0;
    int _count = 0;
    bool _fastOk = false;  // no walls, no shared cells, unit steps: otherwise ask the literal check
    int _stuck = 0;        // committed arrows that never leave

    // Arrows are kept in slots that do not move when an arrow is inserted before them.
    std::vector<ArrowContainer> _slots;  // slot -> committed record
    std::vector<int> _slotAt;            // list position -> slot
    // Index buffers of dropped slots, so that level after level the records need no allocation.
    std::vector<std::vector<int>> _spareIndices;
    void ResizeSlots(int count);
    // Per slot, kept together because the searches read them side by side.
    struct SlotState {
        int pass = kNever;     // removal pass (from 1), kNever if never
        uint32_t mark = 0;     // scratch: visited in the current search
        uint32_t blocker = 0;  // scratch: blocks the current candidate
        int pos = 0;           // list position
    };
    std::vector<SlotState> _state;
    std::vector<int> _owner;               // cell -> slot, available cells only
    std::vector<uint8_t> _avail;           // cell -> part of the board shape
    std::vector<std::vector<int>> _watch;  // cell -> slots whose exit ray crosses it
    // slot -> each slot whose exit ray crosses its cells, once, with how many of them: the
    // searches follow "waits for" from one short list instead of a list per cell.
    struct Waiter {
        int Slot;
        int Cells;
    };
    std::vector<std::vector<Waiter>> _waiters;
    std::vector<int> _hist;  // pass -> number of arrows
    std::vector<int> _upTo;  // pass -> arrows removed in passes 1..pass
    std::vector<int> _indeg;
    // cell -> fly directions (bit per direction) of the two-cell starts headed there that were
    // found stuck. While arrows are only added no loop ever opens again, so they stay stuck;
    // cleared on every other change.
    std::vector<uint8_t> _deadStarts;

    // Scratch marks, compared against a generation counter so nothing is cleared per call.
    std::vector<uint32_t> _cellMark;
    uint32_t _mark = 0;
    std::vector<int> _stack;
    std::vector<int> _seeds;
    std::vector<int> _affected;
    int _tailSource = -1;

    // The candidate asked about last, as far as it was accepted.
    struct Base {
        bool Valid = false;
        uint64_t Revision = 0;
        int Dx = 0, Dy = 0, HeadX = 0, HeadY = 0;
        uint32_t Mark = 0;  // marks its ray cells, its blockers and what it blocks
        int Pass = 1;
        int Later = 0;
        std::vector<int> Cells;
    } _base;
    bool AddCandidateCell(const BoardView& board,
                          int cell);  // the grown arrow whose new tail raises the seeds of Relax

    LiteralSolvability _literal;
};

}  // namespace game
