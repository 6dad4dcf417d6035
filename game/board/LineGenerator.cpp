#include "game/board/LineGenerator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "game/board/FastSolvability.h"
#include "game/levels/LevelManager.h"
#include "game/log/LogTool.h"

namespace game {

namespace {
// The weighted permutation into a caller's buffer; `count` is at most kMaxMapping.
constexpr int kMaxMapping = 8;
void WeightedMapping(int count, const int* weights, engine::Random& random, int* out) {
    int pool[kMaxMapping];
    int poolWeights[kMaxMapping];
    int total = 0;
    bool equal = true;
    for (int i = 0; i < count; ++i) {
        pool[i] = i;
        poolWeights[i] = std::max(0, weights[i]);
        total += poolWeights[i];
        equal = equal && poolWeights[i] == poolWeights[0];
    }
    for (int size = count; size > 0; --size) {
        int p = 0;
        if (total < 1) {
            p = random.Range(0, size);
        } else {
            const int r = random.Range(0, total);
            if (equal) {
                p = r / poolWeights[0];  // equal weights: the running sum first exceeds r there
            } else {
                int running = poolWeights[0];
                while (running <= r) running += poolWeights[++p];
            }
        }
        out[count - size] = pool[p];
        total -= poolWeights[p];
        for (int i = p; i + 1 < size; ++i) {
            pool[i] = pool[i + 1];
            poolWeights[i] = poolWeights[i + 1];
        }
    }
}

// Takes from the stream what a mapping of `count` options takes (each pick is one Range with
// b > a, so one number) without building it.
void SkipMapping(int count, engine::Random& random) {
    for (int i = 0; i < count; ++i) random.Next();
}
}  // namespace

LineGenerator::LineGenerator(engine::Random& random)
    : _random(random), _solvability(std::make_unique<FastSolvability>()) {
    _random.Seed(0);
    _levelSeed.reserve(1000);
    for (int i = 0; i < 1000; ++i) _levelSeed.push_back(_random.Range(0, 10000));
}

LineGenerator::LineGenerator() : LineGenerator(engine::Random::Shared()) {}
LineGenerator::~LineGenerator() = default;

void LineGenerator::SetSolvability(std::unique_ptr<ISolvability> solvability) {
    _solvability = std::move(solvability);
    Commit();
}

BoardView LineGenerator::View() const {
    return BoardView{_width, _height, _grid.data(), _revision};
}

void LineGenerator::CommitChange(BoardChange change) {
    const uint64_t before = _revision;
    Commit();
    _solvability->Committed(View(), _arrows, before, change);
}

void LineGenerator::SetCanDrag(bool value) {
    if (Context.SetCanDrag) Context.SetCanDrag(value);
}

// ---- queries and updates -------------------------------------------------------------------

int LineGenerator::CanGo(int lineId) const {
    auto it = _lines.find(lineId);
    // A grid rebuilt under the lines (a new size) leaves ids that no longer fit: nothing blocks them.
    if (it == _lines.end() || it->second.empty() || it->second.front() >= static_cast<int>(_grid.size()))
        return -1;
    const GridCell& head = _grid[it->second.front()];
    const int dx = head.FlyDirection.x, dy = head.FlyDirection.y;
    if (dx == 0 && dy == 0) return -1;
    for (int x = head.GridPos.x + dx, y = head.GridPos.y + dy; IsValidPosition(x, y); x += dx, y += dy) {
        const GridCell& cell = Cell(x, y);
        if (cell.IsAvailable && cell.IsOccupied) return cell.LineId;
    }
    return -1;
}

bool LineGenerator::IsValidPosition(int x, int y) const {
    return x >= 0 && x < _width && y >= 0 && y < _height;
}

bool LineGenerator::IsValidAndEmpty(int x, int y) const {
    if (!IsValidPosition(x, y) || _grid.empty()) return false;
    const GridCell& cell = Cell(x, y);
    return cell.IsAvailable && cell.Health <= 0 && !cell.IsOccupied;
}

float LineGenerator::CalculateFillRate() const {
    if (_width <= 0 || _grid.empty()) return 0.0f;
    int available = 0, occupied = 0;
    for (const GridCell& cell : _grid) {
        if (!cell.IsAvailable) continue;
        ++available;
        if (cell.IsOccupied) ++occupied;
    }
    if (available == 0) return 0.0f;
    return static_cast<float>(occupied) * 100.0f / static_cast<float>(available);
}

void LineGenerator::AddLine(int lineId, std::vector<int> cells) {
    _lines.emplace(lineId, std::move(cells));
}

void LineGenerator::RegisterArrow(ArrowContainer arrow, int insertIdx) {
    arrow.LineId = _nextLineId++;
    insertIdx = std::clamp(insertIdx, 0, static_cast<int>(_arrows.size()));
    const int count = static_cast<int>(arrow.Indices.size());
    const int cellCount = static_cast<int>(_grid.size());
    std::vector<int> cells;
    cells.reserve(arrow.Indices.size());
    for (int i = 0; i < count; ++i) {
        const int index = arrow.Indices[i];
        if (index < 0 || index >= cellCount) continue;  // never touch outside the grid
        GridCell& cell = _grid[index];
        cell.IsOccupied = true;
        cell.LineId = arrow.LineId;
        cell.FlyDirection = {arrow.Dx, arrow.Dy};
        cell.IsArrowHead = i == 0;
        cell.LineLength = count;
        cells.push_back(index);
    }
    const int id = arrow.LineId;
    _arrows.insert(_arrows.begin() + insertIdx, std::move(arrow));
    AddLine(id, std::move(cells));
    CommitChange({BoardChange::Kind::Inserted, insertIdx});
}

void LineGenerator::RemoveLine(int lineId) {
    auto it = _lines.find(lineId);
    if (it == _lines.end()) return;
    for (int index : it->second)
        if (index < static_cast<int>(_grid.size())) _grid[index].Reset();
    if (_specialLineIds.erase(lineId))
        LogTool::Log(fmt::format("特殊线条 {0} 被移除，剩余 {1} 条", lineId, _specialLineIds.size()));
    if (_colorLineIds.erase(lineId))
        LogTool::Log(fmt::format("彩色线条 {0} 被移除，剩余 {1} 条", lineId, _colorLineIds.size()));
    _lines.erase(it);
    std::erase_if(_arrows, [&](const ArrowContainer& a) { return a.LineId == lineId; });
    Commit();
}

void LineGenerator::ResetData() {
    _lines.clear();
    _arrows.clear();
    _specialLineIds.clear();
    _colorLineIds.clear();
    _walls.clear();
    _wallsToDestroy.clear();
    _wallIndex = 0;
    _nextLineId = 0;
    _foundAny = false;
    _gridMinX = 9999;
    _gridMaxX = -1;
    _gridMinY = 9999;
    _gridMaxY = -1;
    Commit();
}

// ---- generation ----------------------------------------------------------------------------

std::vector<int> LineGenerator::GetSortedIndices() const {
    // Key: squared distance from (w / 2, h / 2), times 4 so it stays an exact integer; it is at
    // most w * w + h * h. A counting sort by key is stable: cells at equal distance keep the
    // row-major order they are collected in, on every platform.
    auto key = [&](int x, int y) {
        const int dx = 2 * x - _width;
        const int dy = 2 * y - _height;
        return dx * dx + dy * dy;
    };
    const size_t maxKey = static_cast<size_t>(_width) * _width + static_cast<size_t>(_height) * _height;
    std::vector<int> first(maxKey + 2, 0);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
            if (Cell(x, y).IsAvailable) ++first[key(x, y) + 1];
    for (size_t k = 1; k < first.size(); ++k) first[k] += first[k - 1];  // first[k]: where key k starts
    std::vector<int> indices(first.back());
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
            if (Cell(x, y).IsAvailable) indices[first[key(x, y)]++] = x + y * _width;
    return indices;
}

void LineGenerator::GenerateArrows() {
    // Cells only ever fill up here, so the walk may drop taken cells instead of testing them
    // again; empty ones are still tried each walk (each try draws from the stream). A cell none of
    // whose starts could be cleared stays so: lines are only added, which only adds blockers and
    // takes neighbours, so its later tries just take the draws. The walk covers
    // pending[begin...]; after a placement the cells kept so far slide up to meet the untouched
    // rest, which is usually the longer part.
    std::vector<int> pending = GetSortedIndices();
    std::vector<uint8_t> hopeless(_grid.size(), 0);
    size_t begin = 0;
    while (true) {
        size_t keep = begin;
        size_t i = begin;
        bool placed = false;
        for (; i < pending.size(); ++i) {
            const int index = pending[i];
            const int x = index % _width, y = index / _width;
            if (!IsValidAndEmpty(x, y)) continue;
            pending[keep++] = index;
            if (hopeless[index]) {
                SkipMapping(4, _random);  // all its try would do
                continue;
            }
            bool noStart = false;
            if (TryPlaceArrow(x, y, noStart)) {
                placed = true;
                ++i;
                break;
            }
            hopeless[index] = noStart ? 1 : 0;
        }
        if (!placed) break;
        std::move_backward(pending.begin() + begin, pending.begin() + keep, pending.begin() + i);
        begin = i - (keep - begin);
    }
}

bool LineGenerator::TryPlaceArrow(int startX, int startY) {
    bool noStart = false;
    return TryPlaceArrow(startX, startY, noStart);
}

bool LineGenerator::TryPlaceArrow(int startX, int startY, bool& noStart) {
    // The mapping only orders the directions that can be tried. Late in a walk most cells have
    // one such direction or none (walled in by lines); those tries take the draws unbuilt.
    int open = 0;
    int dirs[4];
    for (int d = 0; d < 4; ++d)
        if (IsValidAndEmpty(startX + kXDirs[d], startY + kYDirs[d])) dirs[open++] = d;
    noStart = true;
    if (open <= 1) {
        SkipMapping(4, _random);
    } else {
        const int weights[4] = {upWeight, rightWeight, downWeight, leftWeight};
        WeightedMapping(4, weights, _random, dirs);
        open = 4;
    }
    for (int k = 0; k < open; ++k) {
        const int d = dirs[k];
        const int ox = kXDirs[d], oy = kYDirs[d];
        const int nx = startX + ox, ny = startY + oy;
        if (!IsValidAndEmpty(nx, ny)) continue;
        ArrowContainer& arrow = _candidate;  // reused: no allocation per try
        arrow.HeadX = startX;
        arrow.HeadY = startY;
        arrow.Dx = -ox;
        arrow.Dy = -oy;
        arrow.LineId = _nextLineId;
        arrow.Indices.clear();
        arrow.Indices.push_back(startX + startY * _width);
        arrow.Indices.push_back(nx + ny * _width);
        int insertIdx = 0;
        if (!IsSolvable(arrow, insertIdx)) continue;
        noStart = false;  // a longer minimum could still fail here, drawing more
        const int target = _random.Range(minLineLength, maxLineLength + 1);
        int cx = nx, cy = ny, dir = d;
        while (static_cast<int>(arrow.Indices.size()) < target) {
            if (!TryExtendArrow(arrow, cx, cy, dir)) break;
        }
        if (static_cast<int>(arrow.Indices.size()) >= minLineLength) {
            RegisterArrow(arrow, insertIdx);
            return true;
        }
    }
    return false;
}

bool LineGenerator::TryExtendArrow(ArrowContainer& arrow, int& currentX, int& currentY, int& currentDir) {
    // As in TryPlaceArrow: with at most one move to try, the order does not matter.
    auto canTake = [&](int b) {
        const int f = (currentDir + kBendingOffsets[b]) % 4;
        const int nx = currentX + kXDirs[f], ny = currentY + kYDirs[f];
        if (!IsValidAndEmpty(nx, ny) || arrow.OverlapsExit(nx, ny)) return false;
        const int index = nx + ny * _width;
        return std::find(arrow.Indices.begin(), arrow.Indices.end(), index) == arrow.Indices.end();
    };
    int open = 0;
    int bends[3];
    for (int b = 0; b < 3; ++b)
        if (canTake(b)) bends[open++] = b;
    if (open <= 1) {
        SkipMapping(3, _random);
    } else {
        const int weights[3] = {straightWeight, rightTurnWeight, leftTurnWeight};
        WeightedMapping(3, weights, _random, bends);
        open = 3;
    }
    for (int k = 0; k < open; ++k) {
        const int b = bends[k];
        if (!canTake(b)) continue;
        const int f = (currentDir + kBendingOffsets[b]) % 4;
        const int nx = currentX + kXDirs[f], ny = currentY + kYDirs[f];
        arrow.Indices.push_back(nx + ny * _width);
        int unused = 0;
        if (IsSolvable(arrow, unused)) {
            currentX = nx;
            currentY = ny;
            currentDir = f;
            return true;
        }
        arrow.Indices.pop_back();
    }
    return false;
}

std::vector<int> LineGenerator::GetWeightedRandomMapping(int count, const std::vector<int>& weights,
                                                         engine::Random& random) {
    std::vector<int> result;
    if (count <= 0) return result;
    if (count <= kMaxMapping) {
        int w[kMaxMapping] = {};
        for (int i = 0; i < count && i < static_cast<int>(weights.size()); ++i) w[i] = weights[i];
        int out[kMaxMapping];
        WeightedMapping(count, w, random, out);
        result.assign(out, out + count);
        return result;
    }
    std::vector<int> pool, poolWeights;
    for (int i = 0; i < count; ++i) {
        pool.push_back(i);
        poolWeights.push_back(i < static_cast<int>(weights.size()) ? std::max(0, weights[i]) : 0);
    }
    while (!pool.empty()) {
        int total = 0;
        for (int w : poolWeights) total += w;
        int p = 0;
        if (total < 1) {
            p = random.Range(0, static_cast<int>(pool.size()));
        } else {
            const int r = random.Range(0, total);
            int running = 0;
            for (p = 0; p < static_cast<int>(pool.size()); ++p) {
                running += poolWeights[p];
                if (running > r) break;
            }
        }
        result.push_back(pool[p]);
        pool.erase(pool.begin() + p);
        poolWeights.erase(poolWeights.begin() + p);
    }
    return result;
}

// ---- merging and filling -------------------------------------------------------------------

int LineGenerator::ArrowPos(int lineId) const {
    for (size_t i = 0; i < _arrows.size(); ++i)
        if (_arrows[i].LineId == lineId) return static_cast<int>(i);
    return -1;
}

void LineGenerator::MergeShortLines() {
    // The rule starts the list again after every merge. A merge only takes heads and tails away
    // from the other lines (the merged line keeps the head line's head and the tail line's tail,
    // all facing one way, and has at least three cells), so a short line that found no partner
    // finds none later either, and no new short line appears: one walk over the short lines in
    // registry order makes the same merges.
    int merged = 0;
    std::vector<int> shortIds;
    for (const auto& [id, cells] : _lines)
        if (cells.size() == 2) shortIds.push_back(id);
    for (int id : shortIds) {
        auto it = _lines.find(id);
        if (it == _lines.end() || it->second.size() != 2) continue;  // merged away or grown
        if (TryMergeShortLine(id)) ++merged;
    }
    if (merged > 0) LogTool::Log(fmt::format("合并了 {0} 条短线", merged));
}

bool LineGenerator::TryMergeShortLine(int shortLineId) {
    auto it = _lines.find(shortLineId);
    if (it == _lines.end() || it->second.empty()) return false;
    const std::vector<int>& s = it->second;
    const Vec2i d = _grid[s.front()].FlyDirection;
    const Vec2i sh = _grid[s.front()].GridPos;
    const Vec2i st = _grid[s.back()].GridPos;
    // The rule walks the other lines in registry order and takes the first whose tail sits in
    // front of the short line's head or whose head sits right behind its tail. Each test names
    // one grid cell, so look at those two cells and keep the lower id (the first test on a tie).
    auto lineAt = [&](Vec2i p, bool wantTail) -> int {
        if (!IsValidPosition(p.x, p.y)) return -1;
        const GridCell& cell = Cell(p.x, p.y);
        if (!cell.IsOccupied || cell.LineId == shortLineId) return -1;
        auto other = _lines.find(cell.LineId);
        if (other == _lines.end() || other->second.empty()) return -1;
        if (_grid[other->second.front()].FlyDirection != d) return -1;
        const int end = wantTail ? other->second.back() : other->second.front();
        return end == p.x + p.y * _width ? cell.LineId : -1;
    };
    const int front = lineAt({sh.x + d.x, sh.y + d.y}, true);
    const int behind = lineAt({st.x - d.x, st.y - d.y}, false);
    if (front >= 0 && (behind < 0 || front <= behind)) return DoMergeLines(front, shortLineId, false);
    if (behind >= 0) return DoMergeLines(shortLineId, behind, false);
    return false;
}

bool LineGenerator::DoMergeLines(int headLineId, int tailLineId, bool /*shortIsHead*/) {
    auto head = _lines.find(headLineId);
    auto tail = _lines.find(tailLineId);
    if (head == _lines.end() || tail == _lines.end() || head == tail || head->second.empty()) return false;
    std::vector<int>& cells = head->second;
    cells.insert(cells.end(), tail->second.begin(), tail->second.end());
    const Vec2i d = _grid[cells.front()].FlyDirection;
    for (size_t i = 0; i < cells.size(); ++i) {
        GridCell& c = _grid[cells[i]];
        c.IsArrowHead = i == 0;
        c.LineId = headLineId;
        c.FlyDirection = d;
        c.LineLength = static_cast<int>(cells.size());
    }
    _lines.erase(tail);
    const int headPos = ArrowPos(headLineId);
    const int tailPos = ArrowPos(tailLineId);
    if (headPos >= 0 && tailPos >= 0) {
        auto& hi = _arrows[headPos].Indices;
        const auto& ti = _arrows[tailPos].Indices;
        hi.insert(hi.end(), ti.begin(), ti.end());
        _arrows.erase(_arrows.begin() + tailPos);
    }
    Commit();
    return true;
}

void LineGenerator::FillRemainingGaps() {
    // Each scan restarts at (0, 0), but filling only ever takes the cell it fills, so the scans
    // need visit only the cells that were empty at the start, still in row-major order.
    // A cell that failed need not be tried again while nothing could change its answer: growing a
    // line at its tail keeps every exit ray and only adds a cell, so every board that could not be
    // cleared still cannot; only the cells next to the new tail gain a way in. Growing at the head
    // turns the line, so then every cell is tried again.
    std::vector<int> empty;
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
            if (IsValidAndEmpty(x, y)) empty.push_back(x + y * _width);
    std::vector<uint8_t> failed(_grid.size(), 0);
    int filled = 0;
    bool again = true;
    while (again) {
        again = false;
        for (size_t i = 0; i < empty.size(); ++i) {
            const int index = empty[i];
            if (failed[index]) continue;
            const int x = index % _width, y = index / _width;
            bool atHead = false;
            if (IsValidAndEmpty(x, y) && TryFillEmptyPoint(x, y, atHead)) {
                ++filled;
                empty.erase(empty.begin() + static_cast<std::ptrdiff_t>(i));
                if (atHead) {
                    std::fill(failed.begin(), failed.end(), 0);
                } else {
                    for (int n = 0; n < 4; ++n)
                        if (IsValidPosition(x + kXDirs[n], y + kYDirs[n]))
                            failed[x + kXDirs[n] + (y + kYDirs[n]) * _width] = 0;
                }
                again = true;
                break;
            }
            failed[index] = 1;
        }
    }
    if (filled > 0) LogTool::Log(fmt::format("填充了 {0} 个空格点", filled));
}

bool LineGenerator::TryFillEmptyPoint(int x, int y) {
    bool atHead = false;
    return TryFillEmptyPoint(x, y, atHead);
}

bool LineGenerator::TryFillEmptyPoint(int x, int y, bool& atHead) {
    static constexpr int kNx[4] = {0, 1, 0, -1};
    static constexpr int kNy[4] = {1, 0, -1, 0};
    for (int pass = 0; pass < 2; ++pass) {
        for (int n = 0; n < 4; ++n) {
            const int ax = x + kNx[n], ay = y + kNy[n];
            if (!IsValidPosition(ax, ay)) continue;
            const GridCell& cell = Cell(ax, ay);
            if (!cell.IsOccupied || cell.Health > 0) continue;
            auto it = _lines.find(cell.LineId);
            if (it == _lines.end() || it->second.empty()) continue;
            const int here = ax + ay * _width;
            if (pass == 0 && it->second.back() == here && TryExtendAtTail(cell.LineId, x, y)) return true;
            if (pass == 1 && it->second.front() == here && TryExtendAtHead(cell.LineId, x, y)) {
                atHead = true;
                return true;
            }
        }
    }
    return false;
}

bool LineGenerator::TryExtendAtTail(int lineId, int newX, int newY) {
    const int pos = ArrowPos(lineId);
    if (pos < 0) return false;
    _solvability->Prepare(View(), _arrows);
    ArrowContainer& arrow = _arrows[pos];
    if (arrow.Indices.empty() || !IsValidPosition(newX, newY)) return false;
    const int tail = arrow.Indices.back();
    const int tx = tail % _width, ty = tail / _width;
    if (std::abs(newX - tx) + std::abs(newY - ty) != 1) return false;
    if (arrow.OverlapsExit(newX, newY)) return false;
    arrow.Indices.push_back(newX + newY * _width);
    if (!CheckAllSolvableChanged(pos)) {
        _arrows[pos].Indices.pop_back();
        return false;
    }
    auto& cells = _lines[lineId];
    const int length = static_cast<int>(cells.size()) + 1;
    GridCell& cell = CellAt(newX, newY);
    cell.IsOccupied = true;
    cell.FlyDirection = cells.empty() ? Vec2i{arrow.Dx, arrow.Dy} : _grid[cells.front()].FlyDirection;
    cell.IsArrowHead = false;
    cell.LineId = lineId;
    cell.LineLength = length;
    for (int c : cells) _grid[c].LineLength = length;
    cells.push_back(newX + newY * _width);
    CommitChange({BoardChange::Kind::Grown, pos});
    return true;
}

bool LineGenerator::TryExtendAtHead(int lineId, int newX, int newY) {
    const int pos = ArrowPos(lineId);
    if (pos < 0 || !IsValidPosition(newX, newY)) return false;
    _solvability->Prepare(View(), _arrows);
    ArrowContainer& arrow = _arrows[pos];
    const int hx = arrow.HeadX, hy = arrow.HeadY;
    const int dx = arrow.Dx, dy = arrow.Dy;
    arrow.Dx = newX - hx;
    arrow.Dy = newY - hy;
    arrow.HeadX = newX;
    arrow.HeadY = newY;
    arrow.Indices.insert(arrow.Indices.begin(), newX + newY * _width);
    if (!CheckAllSolvableChanged(pos)) {
        ArrowContainer& back = _arrows[pos];  // the check only reads the arrows: undo in place
        back.Dx = dx;
        back.Dy = dy;
        back.HeadX = hx;
        back.HeadY = hy;
        back.Indices.erase(back.Indices.begin());
        return false;
    }
    auto& cells = _lines[lineId];
    const int length = static_cast<int>(cells.size()) + 1;
    const Vec2i dir{arrow.Dx, arrow.Dy};
    GridCell& cell = CellAt(newX, newY);
    cell.IsOccupied = true;
    cell.FlyDirection = dir;
    cell.IsArrowHead = true;
    cell.LineId = lineId;
    if (!cells.empty()) _grid[cells.front()].IsArrowHead = false;
    for (int c : cells) {
        _grid[c].FlyDirection = dir;
        _grid[c].LineLength = length;
    }
    cell.LineLength = length;
    cells.insert(cells.begin(), newX + newY * _width);
    CommitChange({BoardChange::Kind::Grown, pos});
    return true;
}

// ---- solvability ---------------------------------------------------------------------------

bool LineGenerator::IsSolvable(const ArrowContainer& newArrow, int& insertIdx) {
    return _solvability->IsSolvable(View(), _arrows, newArrow, insertIdx);
}

bool LineGenerator::CheckAllSolvable() {
    return _solvability->CheckAllSolvable(View(), _arrows, -1);
}

bool LineGenerator::CheckAllSolvableChanged(int changedPos) {
    return _solvability->CheckAllSolvable(View(), _arrows, changedPos);
}

// ---- colour lines and walls ----------------------------------------------------------------

void LineGenerator::CalculateColorLines() {
    _colorLineIds.clear();
    if (Context.PassCount == Context.FristLvIndex || !_isHardLevel || _lines.size() <= 2) return;
    std::vector<std::pair<int, int>> list;
    for (const auto& [id, cells] : _lines)
        if (!_specialLineIds.count(id)) list.emplace_back(id, static_cast<int>(cells.size()));
    if (list.empty()) return;
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    _colorLineIds.insert(list[list.size() / 2].first);
}

void LineGenerator::ClampWallHealth() {
    const int n = static_cast<int>(_lines.size());
    for (int wall : _walls)
        if (_grid[wall].Health > n) _grid[wall].Health = n;
    Commit();
}

void LineGenerator::AllWallLossHealth() {
    _wallsToDestroy.clear();
    for (int wall : _walls) {
        _grid[wall].Health -= 1;
        if (_grid[wall].Health <= 0) _wallsToDestroy.push_back(wall);
    }
    for (int wall : _wallsToDestroy) {
        std::erase(_walls, wall);
        _grid[wall].IsOccupied = false;
    }
    Commit();
}

bool LineGenerator::AddWall(int x, int y, int health) {
    if (!IsValidAndEmpty(x, y) || health <= 0) return false;
    GridCell& cell = CellAt(x, y);
    cell.IsOccupied = true;
    cell.Health = health;
    cell.LineId = WallBaseId + _wallIndex++;
    _walls.push_back(x + y * _width);
    Commit();
    return true;
}

// ---- level start ---------------------------------------------------------------------------

void LineGenerator::StartLine() {
    const std::string path = Context.IsChallenge ? Context.ChallengePath
                                                 : fmt::format("Configs/Normal/level_{0}", Context.PassCount);
    std::optional<std::string> text = engine::Resources::LoadText(path);
    // Numbered levels without a file are generated by design; a day's challenge has its file.
    if (!text && Context.IsChallenge)
        engine::Resources::WarnMissing(path, "challenge level", "generating the level instead");
    useJsonConfig = text.has_value();
    bool built = false;
    if (text) {
        // A broken file must not hang or crash the level: say why, then play the generated one.
        ConfigParseResult parsed = ParseLevelConfig(*text);
        std::optional<std::string> fault =
            parsed.Data ? ValidateLevelConfig(*parsed.Data, true) : std::optional<std::string>(parsed.Error);
        if (fault) {
            // Always written, unlike the game's diagnostics: a broken shipped level must be noticed.
            engine::log::Error(
                fmt::format("Level file {} is malformed: {}; generating the level instead", path, *fault));
            useJsonConfig = false;
        } else {
            configJson = *text;
            // Checked already: build from what was read rather than parse the text again.
            ResetData();
            InitializeGridFromData(std::move(*parsed.Data));
            PlaceArrowsFromConfig();
            CalculateColorLines();
            built = true;
        }
    }
    if (!built) {
        _isHardLevel = false;
        StartLineFromEditor();
    }
    LogTool::Log(fmt::format("生成完成：共 {0} 条线，填充率 {1:.1f}%", _lines.size(), CalculateFillRate()));
}

bool LineGenerator::StartLineFromConfig() {
    ResetData();
    if (!InitializeGridFromConfig()) return false;
    PlaceArrowsFromConfig();
    CalculateColorLines();
    return true;
}

void LineGenerator::StartLineFromEditor() {
    const int slot = ((Context.PassCount - 1) % 1000 + 1000) % 1000;
    _random.Seed(_levelSeed[slot]);
    ResetData();
    InitializeGrid();
    GenerateArrows();
    MergeShortLines();
    FillRemainingGaps();
    ClampWallHealth();
    CalculateColorLines();
}

void LineGenerator::BuildGrid(int width, int height) {
    _width = std::max(0, width);
    _height = std::max(0, height);
    _grid.assign(static_cast<size_t>(_width) * _height, GridCell{});
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) CellAt(x, y).GridPos = {x, y};
    Commit();
}

void LineGenerator::GrowBoundingBox(int x, int y) {
    _gridMinX = std::min(_gridMinX, x);
    _gridMaxX = std::max(_gridMaxX, x);
    _gridMinY = std::min(_gridMinY, y);
    _gridMaxY = std::max(_gridMaxY, y);
    _foundAny = true;
}

void LineGenerator::InitializeGrid() {
    SetCanDrag(true);
    auto [w, h] = LevelManager::GetGridWightAndHeight(Context, _random);
    BuildGrid(w, h);
    for (GridCell& cell : _grid) cell.IsAvailable = true;
    _gridMinX = 0;
    _gridMaxX = _width - 1;
    _gridMinY = 0;
    _gridMaxY = _height - 1;
    _foundAny = true;
}

bool LineGenerator::InitializeGridFromConfig() {
    ConfigParseResult parsed = ParseLevelConfig(configJson);
    std::optional<std::string> fault =
        parsed.Data ? ValidateLevelConfig(*parsed.Data, false) : std::optional<std::string>(parsed.Error);
    if (fault) {
        // Nothing of a broken file reaches the grid.
        SetCanDrag(true);
        _configData = {};
        BuildGrid(0, 0);
        return false;
    }
    InitializeGridFromData(std::move(*parsed.Data));
    return true;
}

void LineGenerator::InitializeGridFromData(ConfigLevelData data) {
    SetCanDrag(true);
    _configData = std::move(data);
    BuildGrid(_configData.XSize, _configData.YSize);
    for (const ConfigArrowData& arrow : _configData.Arrows)
        for (int index : arrow.Indices) _grid[index].IsAvailable = true;
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
            if (Cell(x, y).IsAvailable) GrowBoundingBox(x, y);
    _isHardLevel = true;
}

void LineGenerator::PlaceArrowsFromConfig() {
    for (const ConfigArrowData& data : _configData.Arrows) {
        ArrowContainer arrow;
        arrow.Dx = data.Dx;
        arrow.Dy = data.Dy;
        arrow.HeadX = data.X;
        arrow.HeadY = data.Y;
        arrow.Indices = data.Indices;
        RegisterArrow(std::move(arrow), static_cast<int>(_arrows.size()));
    }
}

void LineGenerator::StopGame() {
    ResetData();
    // The scene side destroys wall objects and everything under the board's parent.
}

void LineGenerator::InitializeGridFromShape(int width, int height, const std::vector<bool>& available) {
    ResetData();
    _isHardLevel = false;
    BuildGrid(width, height);
    for (int i = 0; i < static_cast<int>(_grid.size()) && i < static_cast<int>(available.size()); ++i) {
        if (!available[i]) continue;
        _grid[i].IsAvailable = true;
        GrowBoundingBox(i % _width, i / _width);
    }
}

void LineGenerator::GenerateOnShape(int width, int height, const std::vector<bool>& available) {
    InitializeGridFromShape(width, height, available);
    GenerateArrows();
    MergeShortLines();
    FillRemainingGaps();
    ClampWallHealth();
    CalculateColorLines();
}

}  // namespace game
