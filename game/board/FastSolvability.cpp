#include <algorithm>
#include <bit>

#include "game/board/Solvability.h"

// How the fast check answers exactly what the literal simulation answers.
//
// In the literal simulation an arrow at list position i leaves in pass
//     pass(i) = max(1, max pass(b) over blockers b < i, max pass(b) + 1 over blockers b > i),
// where the blockers are the arrows covering cells on its exit ray; it never leaves when a chain
// of blockers loops. The removal order is (pass, position). So once the passes of the committed
// arrows are known, a candidate appended at the end leaves in pass max(1, pass of its blockers),
// and its rank is the number of other arrows leaving no later. The committed arrows it now
// blocks (and everything behind them) leave strictly later, so they drop out of that count, and
// the board is unsolvable exactly when one of them is also one of the candidate's blockers.
// Passes never decrease along "blocks" edges, so every search stops at arrows whose pass is
// beyond the one that matters.

namespace game {

namespace {
bool UnitStep(int dx, int dy) { return (dx == 0) != (dy == 0) && dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1; }

int FindNext(const std::vector<uint64_t>& bits, int from) {
    int word = from >> 6;
    const int words = static_cast<int>(bits.size());
    if (word >= words) return -1;
    uint64_t cur = bits[word] & (~uint64_t{0} << (from & 63));
    while (true) {
        if (cur) return (word << 6) + std::countr_zero(cur);
        if (++word >= words) return -1;
        cur = bits[word];
    }
}
}  // namespace

template <class F>
void FastSolvability::ForOwnedCells(int pos, F&& f) const {
    for (int k = _cellStart[pos]; k < _cellStart[pos + 1]; ++k) {
        int c = _cells[k];
        if (c >= 0 && c < _width * _height && _owner[c] == pos) f(c);
    }
}

bool FastSolvability::Fresh(const BoardView& board, const std::vector<ArrowContainer>& arrows) const {
    return _valid && _revision == board.Revision && _width == board.Width && _height == board.Height &&
           _count == static_cast<int>(arrows.size());
}

void FastSolvability::EnsureCache(const BoardView& board, const std::vector<ArrowContainer>& arrows) {
    if (Fresh(board, arrows)) return;
    ++Rebuilds;
    _valid = true;
    _revision = board.Revision;
    _width = board.Width;
    _height = board.Height;
    _count = static_cast<int>(arrows.size());
    const int cellCount = _width * _height;
    _fastOk = true;

    _owner.assign(cellCount, -1);
    for (int c = 0; c < cellCount; ++c) {
        if (board.Cells[c].IsAvailable && board.Cells[c].Health > 0) _fastOk = false;
    }
    _cellStart.resize(_count + 1);
    _cells.clear();
    _heads.resize(_count);
    for (int i = 0; i < _count; ++i) {
        const ArrowContainer& a = arrows[i];
        _heads[i].Dx = a.Dx;
        _heads[i].Dy = a.Dy;
        _heads[i].HeadX = a.HeadX;
        _heads[i].HeadY = a.HeadY;
        if (!UnitStep(a.Dx, a.Dy)) _fastOk = false;
        _cellStart[i] = static_cast<int>(_cells.size());
        for (int c : a.Indices) {
            _cells.push_back(c);
            if (c < 0 || c >= cellCount) {
                _fastOk = false;
                continue;
            }
            if (!board.Cells[c].IsAvailable) continue;
            if (_owner[c] >= 0) _fastOk = false;  // shared cell: the literal overwrite rule decides
            _owner[c] = i;
        }
    }
    _cellStart[_count] = static_cast<int>(_cells.size());
    if (_cellMark.size() < static_cast<size_t>(cellCount)) _cellMark.resize(cellCount, 0);
    if (_arrowMark.size() < static_cast<size_t>(_count)) {
        _arrowMark.resize(_count, 0);
        _blockerMark.resize(_count, 0);
    }
    if (!_fastOk) return;

    // Watchers: for every cell, the arrows whose exit ray crosses it (two walks, no per-cell lists).
    _watchStart.assign(cellCount + 1, 0);
    _blocked.assign(_count, 0);
    for (int i = 0; i < _count; ++i) {
        const ArrowContainer& a = _heads[i];
        for (int x = a.HeadX + a.Dx, y = a.HeadY + a.Dy; board.Inside(x, y); x += a.Dx, y += a.Dy) {
            int c = x + y * _width;
            ++_watchStart[c + 1];
            if (_owner[c] >= 0) ++_blocked[i];
        }
    }
    for (int c = 0; c < cellCount; ++c) _watchStart[c + 1] += _watchStart[c];
    _watch.resize(_watchStart[cellCount]);
    {
        std::vector<int>& fill = _stack;
        fill.assign(_watchStart.begin(), _watchStart.end() - 1);
        for (int i = 0; i < _count; ++i) {
            const ArrowContainer& a = _heads[i];
            for (int x = a.HeadX + a.Dx, y = a.HeadY + a.Dy; board.Inside(x, y); x += a.Dx, y += a.Dy)
                _watch[fill[x + y * _width]++] = i;
        }
    }
    Simulate();
}

void FastSolvability::Simulate() {
    const int words = (_count + 63) / 64;
    _now.assign(words, 0);
    _next.assign(words, 0);
    _pass.assign(_count, kNever);
    for (int i = 0; i < _count; ++i) {
        if (_blocked[i] == 0) _now[i >> 6] |= uint64_t{1} << (i & 63);
    }
    int pass = 1;
    int removed = 0;
    int lastPass = 0;
    _upTo.assign(1, 0);
    while (true) {
        int r = FindNext(_now, 0);
        if (r < 0) break;
        for (; r >= 0; r = FindNext(_now, r + 1)) {
            _now[r >> 6] &= ~(uint64_t{1} << (r & 63));
            _pass[r] = pass;
            ++removed;
            ForOwnedCells(r, [&](int c) {
                for (int k = _watchStart[c]; k < _watchStart[c + 1]; ++k) {
                    int w = _watch[k];
                    if (--_blocked[w] == 0) {
                        auto& bits = w > r ? _now : _next;
                        bits[w >> 6] |= uint64_t{1} << (w & 63);
                    }
                }
            });
        }
        _upTo.push_back(removed);
        lastPass = pass;
        ++pass;
        std::swap(_now, _next);
    }
    (void)lastPass;
    _allSolvable = removed == _count;
}

int FastSolvability::CountUpTo(int pass) const {
    if (pass >= static_cast<int>(_upTo.size())) return _upTo.back();
    return _upTo[pass];
}

bool FastSolvability::IsSolvable(const BoardView& board, const std::vector<ArrowContainer>& arrows,
                                 const ArrowContainer& candidate, int& insertIdx) {
    EnsureCache(board, arrows);
    const int cellCount = _width * _height;
    bool plain = _fastOk && UnitStep(candidate.Dx, candidate.Dy);
    if (plain) {
        for (int c : candidate.Indices) {
            if (c < 0 || c >= cellCount || (board.Cells[c].IsAvailable && _owner[c] >= 0)) plain = false;
        }
    }
    if (!plain) {
        ++LiteralFallbacks;
        return _literal.IsSolvable(board, arrows, candidate, insertIdx);
    }
    ++Checks;
    insertIdx = _count;
    // Adding lines only adds blockers: a stuck committed board stays stuck.
    if (!_allSolvable) return false;

    const uint32_t mark = ++_mark;
    for (int c : candidate.Indices) _cellMark[c] = mark;

    int passC = 1;
    for (int x = candidate.HeadX + candidate.Dx, y = candidate.HeadY + candidate.Dy; board.Inside(x, y);
         x += candidate.Dx, y += candidate.Dy) {
        int c = x + y * _width;
        if (!board.Cells[c].IsAvailable) continue;
        if (_cellMark[c] == mark) return false;  // its own body lies ahead
        int o = _owner[c];
        if (o >= 0) {
            passC = std::max(passC, _pass[o]);
            _blockerMark[o] = mark;
        }
    }

    // Committed arrows the candidate blocks, and what waits behind them, as far as passes <= passC.
    int later = 0;
    _stack.clear();
    auto visitWatchers = [&](int c) {
        for (int k = _watchStart[c]; k < _watchStart[c + 1]; ++k) {
            int w = _watch[k];
            if (_pass[w] <= passC && _arrowMark[w] != mark) {
                _arrowMark[w] = mark;
                _stack.push_back(w);
            }
        }
    };
    for (int c : candidate.Indices) {
        if (board.Cells[c].IsAvailable) visitWatchers(c);
    }
    while (!_stack.empty()) {
        int a = _stack.back();
        _stack.pop_back();
        if (_blockerMark[a] == mark) return false;  // it waits for the candidate and blocks it
        ++later;
        ForOwnedCells(a, visitWatchers);
    }
    insertIdx = CountUpTo(passC) - later;
    return true;
}

bool FastSolvability::TailGrown(const BoardView& board, const ArrowContainer& now, int pos) {
    const int k = pos;
    const int c = now.Indices.back();
    if (!_allSolvable) return false;  // one more cell only adds a blocker
    if (!board.Cells[c].IsAvailable) return true;
    const ArrowContainer& a = _heads[k];
    for (int x = a.HeadX + a.Dx, y = a.HeadY + a.Dy; board.Inside(x, y); x += a.Dx, y += a.Dy) {
        if (x + y * _width == c) return false;  // the new tail lies on its own ray
    }
    // Arrows whose ray crosses the new cell now wait for k: a loop exists when k already waits
    // (through any chain) for one of them.
    const uint32_t mark = ++_mark;
    const int limit = _pass[k];
    _stack.clear();
    for (int j = _watchStart[c]; j < _watchStart[c + 1]; ++j) {
        int w = _watch[j];
        if (_pass[w] <= limit && _arrowMark[w] != mark) {
            _arrowMark[w] = mark;
            _stack.push_back(w);
        }
    }
    while (!_stack.empty()) {
        int a2 = _stack.back();
        _stack.pop_back();
        if (a2 == k) return false;
        ForOwnedCells(a2, [&](int cell) {
            for (int j = _watchStart[cell]; j < _watchStart[cell + 1]; ++j) {
                int w = _watch[j];
                if (_pass[w] <= limit && _arrowMark[w] != mark) {
                    _arrowMark[w] = mark;
                    _stack.push_back(w);
                }
            }
        });
    }
    return true;
}

bool FastSolvability::HeadGrown(const BoardView& board, const ArrowContainer& now, int pos) {
    const int k = pos;
    const int c = now.Indices.front();
    const uint32_t mark = ++_mark;
    for (int cell : now.Indices) _cellMark[cell] = mark;
    int limit = 0;
    bool anyBlocker = false;
    for (int x = now.HeadX + now.Dx, y = now.HeadY + now.Dy; board.Inside(x, y); x += now.Dx, y += now.Dy) {
        int cell = x + y * _width;
        if (!board.Cells[cell].IsAvailable) continue;
        if (_cellMark[cell] == mark) return false;  // its own body lies ahead
        int o = _owner[cell];
        if (o >= 0) {
            _blockerMark[o] = mark;
            limit = std::max(limit, _pass[o]);
            anyBlocker = true;
        }
    }
    if (!anyBlocker) return true;
    // The turned line keeps its cells and gains one: whatever watches them waits for it. A loop
    // exists when one of its new blockers waits (through any chain not through k) for it.
    _arrowMark[k] = mark;
    _stack.clear();
    auto visitWatchers = [&](int cell) {
        for (int j = _watchStart[cell]; j < _watchStart[cell + 1]; ++j) {
            int w = _watch[j];
            if (_pass[w] <= limit && _arrowMark[w] != mark) {
                _arrowMark[w] = mark;
                _stack.push_back(w);
            }
        }
    };
    if (board.Cells[c].IsAvailable) visitWatchers(c);
    ForOwnedCells(k, visitWatchers);
    while (!_stack.empty()) {
        int a = _stack.back();
        _stack.pop_back();
        if (_blockerMark[a] == mark) return false;
        ForOwnedCells(a, visitWatchers);
    }
    return true;
}

bool FastSolvability::CheckAllSolvable(const BoardView& board, const std::vector<ArrowContainer>& arrows,
                                       int changedPos) {
    // The bookkeeping must describe the arrows before the change; without it ask the literal check.
    if (Fresh(board, arrows) && _fastOk && changedPos >= 0 && changedPos < _count) {
        const ArrowContainer& now = arrows[changedPos];
        const ArrowContainer& was = _heads[changedPos];
        const int* oldBegin = _cells.data() + _cellStart[changedPos];
        const int oldLen = _cellStart[changedPos + 1] - _cellStart[changedPos];
        const int cellCount = _width * _height;
        if (static_cast<int>(now.Indices.size()) == oldLen + 1) {
            const bool sameHead = now.Dx == was.Dx && now.Dy == was.Dy && now.HeadX == was.HeadX &&
                                  now.HeadY == was.HeadY;
            const bool tail = sameHead && std::equal(oldBegin, oldBegin + oldLen, now.Indices.begin());
            const bool head = !sameHead && std::equal(oldBegin, oldBegin + oldLen, now.Indices.begin() + 1) &&
                              UnitStep(now.Dx, now.Dy) && now.HeadX == was.HeadX + now.Dx &&
                              now.HeadY == was.HeadY + now.Dy && _allSolvable;
            const int added = tail ? now.Indices.back() : now.Indices.front();
            const bool fresh = added >= 0 && added < cellCount &&
                               !(board.Cells[added].IsAvailable && _owner[added] >= 0) &&
                               (!head || added == now.HeadX + now.HeadY * _width);
            if (fresh && tail) {
                ++Checks;
                return TailGrown(board, now, changedPos);
            }
            if (fresh && head) {
                ++Checks;
                return HeadGrown(board, now, changedPos);
            }
        }
    }
    ++LiteralFallbacks;
    return _literal.CheckAllSolvable(board, arrows, changedPos);
}

}  // namespace game
