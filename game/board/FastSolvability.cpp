#include <algorithm>

#include "game/board/FastSolvability.h"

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
bool UnitStep(int dx, int dy) {
    return (dx == 0) != (dy == 0) && dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
}
}  // namespace

void FastSolvability::AddWatch(const BoardView& board, int slot) {
    ForRay(board, _slots[slot], [&](int c) {
        _watch[c].push_back(slot);
        if (_owner[c] >= 0) AddWaiter(_owner[c], slot);
    });
}

void FastSolvability::DropWatch(const BoardView& board, int slot) {
    ForRay(board, _slots[slot], [&](int c) {
        auto& list = _watch[c];
        list.erase(std::find(list.begin(), list.end(), slot));
        if (_owner[c] >= 0) DropWaiter(_owner[c], slot);
    });
}

void FastSolvability::AddWaiter(int slot, int watcher) {
    auto& list = _waiters[slot];
    for (auto& entry : list)
        if (entry.Slot == watcher) {
            ++entry.Cells;
            return;
        }
    list.push_back({watcher, 1});
}

void FastSolvability::DropWaiter(int slot, int watcher) {
    auto& list = _waiters[slot];
    for (auto& entry : list)
        if (entry.Slot == watcher) {
            if (--entry.Cells == 0) {
                entry = list.back();
                list.pop_back();
            }
            return;
        }
}

void FastSolvability::OwnCell(int slot, int c) {
    _owner[c] = slot;
    for (int w : _watch[c]) AddWaiter(slot, w);
}

void FastSolvability::ResizeSlots(int count) {
    // Slot records are copied in by assignment, which reuses a kept buffer's capacity.
    while (static_cast<int>(_slots.size()) > count) {
        _spareIndices.push_back(std::move(_slots.back().Indices));
        _slots.pop_back();
    }
    while (static_cast<int>(_slots.size()) < count) {
        _slots.emplace_back();
        if (!_spareIndices.empty()) {
            _slots.back().Indices = std::move(_spareIndices.back());
            _spareIndices.pop_back();
        }
    }
}

void FastSolvability::Rebuild(const BoardView& board, const std::vector<ArrowContainer>& arrows) {
    ++Rebuilds;
    _valid = true;
    _revision = board.Revision;
    _width = board.Width;
    _height = board.Height;
    _count = static_cast<int>(arrows.size());
    const int cellCount = _width * _height;
    _fastOk = true;

    _owner.assign(cellCount, -1);
    _avail.resize(cellCount);
    for (int c = 0; c < cellCount; ++c) {
        _avail[c] = board.Cells[c].IsAvailable ? 1 : 0;
        if (Available(c) && board.Cells[c].Health > 0) _fastOk = false;
    }
    ResizeSlots(_count);
    _slotAt.resize(_count);
    for (int i = 0; i < _count; ++i) {
        const ArrowContainer& a = arrows[i];
        _slots[i] = a;
        _slotAt[i] = i;
        if (!UnitStep(a.Dx, a.Dy)) _fastOk = false;
        for (int c : a.Indices) {
            if (c < 0 || c >= cellCount) {
                _fastOk = false;
                continue;
            }
            if (!Available(c)) continue;
            if (_owner[c] >= 0) _fastOk = false;  // shared cell: the literal overwrite rule decides
            _owner[c] = i;
        }
    }
    if (_cellMark.size() < static_cast<size_t>(cellCount)) _cellMark.resize(cellCount, 0);
    _deadStarts.assign(cellCount, 0);
    if (!_fastOk) return;

    if (_watch.size() < static_cast<size_t>(cellCount)) _watch.resize(cellCount);
    for (int c = 0; c < cellCount; ++c) _watch[c].clear();
    if (_waiters.size() < static_cast<size_t>(_count)) _waiters.resize(_count);
    for (int i = 0; i < _count; ++i) _waiters[i].clear();
    for (int i = 0; i < _count; ++i) AddWatch(board, i);
    _state.assign(_count, SlotState{});
    for (int i = 0; i < _count; ++i) _state[i].pos = i;
    _hist.assign(_count + 2, 0);
    _stuck = _count;  // every arrow counts as stuck until Repass settles it
    _seeds.clear();
    Repass(board, true);
}

void FastSolvability::Repass(const BoardView& board, bool all) {
    _base.Valid = false;  // the scratch marks are about to be reused
    const int slots = static_cast<int>(_slots.size());
    if (_indeg.size() < static_cast<size_t>(slots)) _indeg.resize(slots, 0);

    // Everything whose pass may change: the seeds and whatever waits behind them.
    const uint32_t mark = ++_mark;
    _affected.clear();
    _stack.clear();
    if (all) {
        for (int a = 0; a < slots; ++a) {
            _state[a].mark = mark;
            _affected.push_back(a);
        }
    }
    for (int s : _seeds) {
        if (_state[s].mark != mark) {
            _state[s].mark = mark;
            _stack.push_back(s);
        }
    }
    while (!_stack.empty()) {
        int a = _stack.back();
        _stack.pop_back();
        _affected.push_back(a);
        for (const Waiter& e : _waiters[a]) {
            if (_state[e.Slot].mark != mark) {
                _state[e.Slot].mark = mark;
                _stack.push_back(e.Slot);
            }
        }
    }
    for (int a : _affected) {
        if (_state[a].pass == kNever) {
            --_stuck;
        } else {
            --_hist[_state[a].pass];
        }
        _state[a].pass = kNever;
        int in = 0;
        ForRay(board, _slots[a], [&](int c) {
            int o = _owner[c];
            if (o >= 0 && _state[o].mark == mark) ++in;
        });
        _indeg[a] = in;
        if (in == 0) _stack.push_back(a);
    }
    // Settle them in dependency order; a loop leaves its arrows at kNever.
    while (!_stack.empty()) {
        int a = _stack.back();
        _stack.pop_back();
        int p = 1;
        const int pos = _state[a].pos;
        ForRay(board, _slots[a], [&](int c) {
            int o = _owner[c];
            if (o >= 0) p = std::max(p, _state[o].pos < pos ? _state[o].pass : _state[o].pass + 1);
        });
        _state[a].pass = p;
        for (const Waiter& e : _waiters[a]) {
            if (_state[e.Slot].mark == mark && (_indeg[e.Slot] -= e.Cells) == 0) _stack.push_back(e.Slot);
        }
    }
    for (int a : _affected) {
        if (_state[a].pass == kNever) {
            ++_stuck;
        } else {
            if (static_cast<size_t>(_state[a].pass) >= _hist.size()) _hist.resize(_state[a].pass + 1, 0);
            ++_hist[_state[a].pass];
        }
    }
    CountPasses();
}

void FastSolvability::Committed(const BoardView& board, const std::vector<ArrowContainer>& arrows,
                                uint64_t previousRevision, BoardChange change) {
    const int n = static_cast<int>(arrows.size());
    const int expected = change.Type == BoardChange::Kind::Inserted ? n - 1 : n;
    const bool follows = _valid && _fastOk && _revision == previousRevision && _width == board.Width &&
                         _height == board.Height && _count == expected && change.Pos >= 0 && change.Pos < n;
    _valid = false;
    if (!follows) return;
    const int cellCount = _width * _height;
    const ArrowContainer& now = arrows[change.Pos];
    if (!UnitStep(now.Dx, now.Dy)) return;

    _seeds.clear();
    if (change.Type == BoardChange::Kind::Inserted) {
        for (int c : now.Indices) {
            if (c < 0 || c >= cellCount || (Available(c) && _owner[c] >= 0)) return;
        }
        const int slot = static_cast<int>(_slots.size());
        ResizeSlots(slot + 1);
        _slots[slot] = now;
        _state.push_back(SlotState{});
        ++_stuck;  // counted as stuck until Repass settles it
        if (_waiters.size() <= static_cast<size_t>(slot)) _waiters.resize(slot + 1);
        _waiters[slot].clear();
        for (int c : now.Indices)
            if (Available(c)) OwnCell(slot, c);
        for (SlotState& st : _state) st.pos += st.pos >= change.Pos ? 1 : 0;
        _state[slot].pos = change.Pos;
        _slotAt.insert(_slotAt.begin() + change.Pos, slot);
        AddWatch(board, slot);
        _valid = true;
        _revision = board.Revision;
        _count = n;
        // Inserting only adds "waits for" edges, so passes only grow: relax from the new arrow.
        _seeds.push_back(slot);
        _tailSource = -1;
        Relax(board);
        return;
    } else {
        std::fill(_deadStarts.begin(), _deadStarts.end(), 0);  // a turned head can open a loop again
        const int slot = _slotAt[change.Pos];
        ArrowContainer& was = _slots[slot];
        if (now.Indices.size() != was.Indices.size() + 1) return;
        const bool sameHead =
            now.Dx == was.Dx && now.Dy == was.Dy && now.HeadX == was.HeadX && now.HeadY == was.HeadY;
        const bool tail = sameHead && std::equal(was.Indices.begin(), was.Indices.end(), now.Indices.begin());
        const bool head =
            !sameHead && std::equal(was.Indices.begin(), was.Indices.end(), now.Indices.begin() + 1);
        const int added = tail ? now.Indices.back() : now.Indices.front();
        if ((!tail && !head) || added < 0 || added >= cellCount) return;
        if (Available(added) && _owner[added] >= 0) return;
        if (head) {
            DropWatch(board, slot);
            was = now;
            AddWatch(board, slot);
        } else {
            was.Indices.push_back(added);
        }
        if (Available(added)) OwnCell(slot, added);
        _valid = true;
        _revision = board.Revision;
        _count = n;
        _tailSource = slot;
        if (head) {
            // The turned line's pass comes from its new ray. When it does not drop, everything
            // behind it (old cells and new) only rises; otherwise settle what waits behind it.
            int p = 1;
            ForRay(board, was, [&](int c) {
                int o = _owner[c];
                if (o < 0) return;
                if (o == slot || _state[o].pass == kNever) {
                    p = kNever;
                } else if (p != kNever) {
                    p = std::max(p, _state[o].pos < change.Pos ? _state[o].pass : _state[o].pass + 1);
                }
            });
            if (p == kNever || _state[slot].pass == kNever || p < _state[slot].pass) {
                _seeds.push_back(slot);
                Repass(board);
                return;
            }
            if (_hist.size() <= static_cast<size_t>(p)) _hist.resize(p + 1, 0);
            --_hist[_state[slot].pass];
            _state[slot].pass = p;
            ++_hist[p];
            for (const Waiter& e : _waiters[slot]) _seeds.push_back(e.Slot);
        } else if (Available(added)) {
            // A new tail only adds a blocker: passes only rise.
            for (int w : _watch[added]) _seeds.push_back(w);
        }
        Relax(board);
    }
}

void FastSolvability::Relax(const BoardView& board) {
    _base.Valid = false;  // the scratch marks are about to be reused
    const int slots = static_cast<int>(_slots.size());
    if (_indeg.size() < static_cast<size_t>(slots)) _indeg.resize(slots, 0);
    auto setPass = [&](int a, int p) {
        if (_state[a].pass == kNever) {
            --_stuck;
        } else {
            --_hist[_state[a].pass];
        }
        _state[a].pass = p;
        if (p == kNever) {
            ++_stuck;
        } else {
            if (_hist.size() <= static_cast<size_t>(p)) _hist.resize(p + 1, 0);
            ++_hist[p];
        }
    };
    // A pass that rises can only raise what waits behind it, one blocker at a time: the new
    // pass of a waiting arrow is its old one or the raised blocker's term, whichever is larger.
    _stack.clear();
    for (int a : _seeds) {
        if (_tailSource < 0) {
            // A fresh arrow: its pass from its whole ray.
            int p = 1;
            const int pos = _state[a].pos;
            ForRay(board, _slots[a], [&](int c) {
                int o = _owner[c];
                if (o < 0) return;
                if (o == a || _state[o].pass == kNever) {
                    p = kNever;
                } else if (p != kNever) {
                    p = std::max(p, _state[o].pos < pos ? _state[o].pass : _state[o].pass + 1);
                }
            });
            if (p != kNever) setPass(a, p);
            for (const Waiter& e : _waiters[a]) {
                _stack.push_back(e.Slot);
                _stack.push_back(a);
            }
        } else {
            _stack.push_back(a);
            _stack.push_back(_tailSource);
        }
    }
    while (!_stack.empty()) {
        const int from = _stack.back();
        _stack.pop_back();
        const int a = _stack.back();
        _stack.pop_back();
        int p;
        if (_state[from].pass == kNever) {
            p = kNever;
        } else {
            p = _state[from].pos < _state[a].pos ? _state[from].pass : _state[from].pass + 1;
        }
        if (_state[a].pass == kNever || p <= _state[a].pass) continue;
        if (p != kNever && p > slots + 1) {
            // Only a loop climbs this high; settle everything from scratch.
            _seeds.clear();
            Repass(board, true);
            return;
        }
        setPass(a, p);
        // Only watchers this rise can lift are queued.
        const int pos = _state[a].pos;
        for (const Waiter& e : _waiters[a]) {
            const SlotState& st = _state[e.Slot];
            if (st.pass == kNever) continue;
            if (p != kNever && (pos < st.pos ? p : p + 1) <= st.pass) continue;
            _stack.push_back(e.Slot);
            _stack.push_back(a);
        }
    }
    CountPasses();
}

void FastSolvability::CountPasses() {
    // Trimmed to the highest pass in use, so the next count starts there.
    size_t top = _hist.size() - 1;
    while (top > 0 && _hist[top] == 0) --top;
    _hist.resize(top + 1);
    _upTo.assign(top + 1, 0);
    for (size_t p = 1; p <= top; ++p) _upTo[p] = _upTo[p - 1] + _hist[p];
}

int FastSolvability::CountUpTo(int pass) const {
    if (pass >= static_cast<int>(_upTo.size())) return _upTo.back();
    return _upTo[pass];
}

bool FastSolvability::AddCandidateCell(const BoardView& /*board*/, int cell) {
    if (!Available(cell)) return true;                // a hole is never on anyone's ray test
    if (_cellMark[cell] == _base.Mark) return false;  // its own body lies ahead
    // Committed arrows the candidate now blocks, and what waits behind them, as far as passes
    // <= passC; reaching one of its blockers closes a loop.
    const uint32_t tentative = ++_mark;
    _stack.clear();
    _affected.clear();
    bool loop = false;
    // Blockers are looked for as they are reached, so a loop is found without a deep search.
    auto visit = [&](int w) {
        SlotState& st = _state[w];
        if (st.pass <= _base.Pass && st.mark != _base.Mark && st.mark != tentative) {
            if (st.blocker == _base.Mark) loop = true;  // it waits for the candidate and blocks it
            st.mark = tentative;
            _stack.push_back(w);
        }
    };
    for (int w : _watch[cell]) visit(w);
    while (!loop && !_stack.empty()) {
        int a = _stack.back();
        _stack.pop_back();
        _affected.push_back(a);
        for (const Waiter& e : _waiters[a]) visit(e.Slot);
    }
    if (loop) return false;
    for (int a : _affected) _state[a].mark = _base.Mark;
    _base.Later += static_cast<int>(_affected.size());
    _base.Cells.push_back(cell);
    return true;
}

bool FastSolvability::IsSolvable(const BoardView& board, const std::vector<ArrowContainer>& arrows,
                                 const ArrowContainer& candidate, int& insertIdx) {
    EnsureCache(board, arrows);
    const int cellCount = _width * _height;
    // A line being grown is asked about again with one more cell: its ray, its pass and what its
    // earlier cells block are already known, and those cells were plain.
    const size_t n = candidate.Indices.size();
    const bool grows = n > 0 && _base.Valid && _base.Revision == _revision && _base.Dx == candidate.Dx &&
                       _base.Dy == candidate.Dy && _base.HeadX == candidate.HeadX &&
                       _base.HeadY == candidate.HeadY && _base.Cells.size() + 1 == n &&
                       std::equal(_base.Cells.begin(), _base.Cells.end(), candidate.Indices.begin());
    bool plain = _fastOk && UnitStep(candidate.Dx, candidate.Dy) && n > 0;
    for (size_t k = grows ? n - 1 : 0; plain && k < n; ++k) {
        const int c = candidate.Indices[k];
        if (c < 0 || c >= cellCount || (Available(c) && _owner[c] >= 0)) plain = false;
    }
    if (!plain) {
        ++LiteralFallbacks;
        return _literal.IsSolvable(board, arrows, candidate, insertIdx);
    }
    ++Checks;
    insertIdx = _count;
    // The generator asks about the same two-cell starts walk after walk.
    const uint8_t startBit = StartBit(candidate);
    if (startBit != 0 && (_deadStarts[candidate.Indices[0]] & startBit) != 0) return false;
    auto stuck = [&] {
        if (startBit) _deadStarts[candidate.Indices[0]] |= startBit;
        return false;
    };
    // Adding lines only adds blockers: a stuck committed board stays stuck.
    if (_stuck > 0) return false;

    if (!grows) {
        _base.Valid = false;
        _base.Mark = ++_mark;
        _base.Revision = _revision;
        _base.Dx = candidate.Dx;
        _base.Dy = candidate.Dy;
        _base.HeadX = candidate.HeadX;
        _base.HeadY = candidate.HeadY;
        _base.Cells.clear();
        _base.Later = 0;
        int passC = 1;
        ForRay(board, candidate, [&](int c) {
            if (!Available(c)) return;
            _cellMark[c] = _base.Mark;
            int o = _owner[c];
            if (o >= 0) {
                passC = std::max(passC, _state[o].pass);
                _state[o].blocker = _base.Mark;
            }
        });
        _base.Pass = passC;
        for (size_t k = 0; k + 1 < n; ++k) {
            if (!AddCandidateCell(board, candidate.Indices[k])) return stuck();
        }
        _base.Valid = true;
    }
    if (!AddCandidateCell(board, candidate.Indices[n - 1])) return stuck();
    insertIdx = CountUpTo(_base.Pass) - _base.Later;
    return true;
}

bool FastSolvability::TailGrown(const BoardView& board, int slot, int cell) {
    _base.Valid = false;           // the scratch marks are about to be reused
    if (_stuck > 0) return false;  // one more cell only adds a blocker
    if (!Available(cell)) return true;
    bool onRay = false;
    ForRay(board, _slots[slot], [&](int c) { onRay = onRay || c == cell; });
    if (onRay) return false;  // the new tail lies on its own ray
    // Arrows whose ray crosses the new cell now wait for this one: a loop exists when it already
    // waits (through any chain) for one of them.
    const uint32_t mark = ++_mark;
    const int limit = _state[slot].pass;
    _stack.clear();
    auto visit = [&](int w) {
        if (_state[w].pass <= limit && _state[w].mark != mark) {
            _state[w].mark = mark;
            _stack.push_back(w);
        }
    };
    for (int w : _watch[cell]) visit(w);
    while (!_stack.empty()) {
        int a = _stack.back();
        _stack.pop_back();
        if (a == slot) return false;
        for (const Waiter& e : _waiters[a]) visit(e.Slot);
    }
    return true;
}

bool FastSolvability::HeadGrown(const BoardView& board, const ArrowContainer& now, int slot) {
    _base.Valid = false;  // the scratch marks are about to be reused
    const uint32_t mark = ++_mark;
    for (int cell : now.Indices) _cellMark[cell] = mark;
    int limit = 0;
    bool anyBlocker = false;
    bool selfBlocked = false;
    ForRay(board, now, [&](int cell) {
        if (!Available(cell)) return;
        if (_cellMark[cell] == mark) selfBlocked = true;  // its own body lies ahead
        int o = _owner[cell];
        if (o >= 0 && o != slot) {
            _state[o].blocker = mark;
            limit = std::max(limit, _state[o].pass);
            anyBlocker = true;
        }
    });
    if (selfBlocked) return false;
    if (!anyBlocker) return true;
    // The turned line keeps its cells and gains one: whatever watches them waits for it. A loop
    // exists when one of its new blockers waits (through any chain not through it) for it.
    _state[slot].mark = mark;
    _stack.clear();
    auto visit = [&](int w) {
        if (_state[w].pass <= limit && _state[w].mark != mark) {
            _state[w].mark = mark;
            _stack.push_back(w);
        }
    };
    const int added = now.Indices.front();
    if (Available(added))
        for (int w : _watch[added]) visit(w);
    for (const Waiter& e : _waiters[slot]) visit(e.Slot);
    while (!_stack.empty()) {
        int a = _stack.back();
        _stack.pop_back();
        if (_state[a].blocker == mark) return false;
        for (const Waiter& e : _waiters[a]) visit(e.Slot);
    }
    return true;
}

bool FastSolvability::CheckAllSolvable(const BoardView& board, const std::vector<ArrowContainer>& arrows,
                                       int changedPos) {
    // The bookkeeping must describe the arrows before the change; without it ask the literal check.
    if (Fresh(board, arrows) && _fastOk && changedPos >= 0 && changedPos < _count) {
        const ArrowContainer& now = arrows[changedPos];
        const int slot = _slotAt[changedPos];
        const ArrowContainer& was = _slots[slot];
        const int cellCount = _width * _height;
        if (now.Indices.size() == was.Indices.size() + 1) {
            const bool sameHead =
                now.Dx == was.Dx && now.Dy == was.Dy && now.HeadX == was.HeadX && now.HeadY == was.HeadY;
            const bool tail =
                sameHead && std::equal(was.Indices.begin(), was.Indices.end(), now.Indices.begin());
            const bool head = !sameHead &&
                              std::equal(was.Indices.begin(), was.Indices.end(), now.Indices.begin() + 1) &&
                              UnitStep(now.Dx, now.Dy) && now.HeadX == was.HeadX + now.Dx &&
                              now.HeadY == was.HeadY + now.Dy && _stuck == 0;
            const int added = tail ? now.Indices.back() : now.Indices.front();
            const bool fresh = added >= 0 && added < cellCount && !(Available(added) && _owner[added] >= 0) &&
                               (!head || added == now.HeadX + now.HeadY * _width);
            if (fresh && tail) {
                ++Checks;
                return TailGrown(board, slot, added);
            }
            if (fresh && head) {
                ++Checks;
                return HeadGrown(board, now, slot);
            }
        }
    }
    ++LiteralFallbacks;
    return _literal.CheckAllSolvable(board, arrows, changedPos);
}

}  // namespace game
