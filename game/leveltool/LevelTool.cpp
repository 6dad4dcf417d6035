/*
 * Turns outline text into a board shape, generates levels on such shapes, writes levels as JSON,
 * and judges a level file by building its board and playing it greedily. A shape from ParseShape
 * goes into MakeLevel, whose finished board becomes a record through BoardToConfig, and
 * LevelFileJson prints that record. DumpBoardJson skips the record and reads a live board. Both
 * printers run through one template, so their texts share layout and member order and differ by
 * LineId.
 */
#include "game/leveltool/LevelTool.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/core/Random.h"
#include "game/board/LineGenerator.h"
#include "game/board/LiteralSolvability.h"

namespace game {

std::optional<LevelShape> ParseShape(std::string_view text, std::string& error) {
    std::vector<std::string> rows;
    size_t start = 0;
    // The bound includes text.size() so that text ending in a line break yields one last empty
    // row, trimmed below. Without a further break, end becomes text.size() and start passes it,
    // which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string row(text.substr(start, end - start));
        // Trailing blanks and the '\r' of Windows line ends are dropped, but leading blanks stay
        // and are rejected below as bad characters. An empty row between others is kept and
        // becomes a row of holes.
        while (!row.empty() && (row.back() == '\r' || row.back() == ' ' || row.back() == '\t'))
            row.pop_back();
        rows.push_back(row);
        start = end + 1;
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    while (!rows.empty() && rows.front().empty()) rows.erase(rows.begin());
    if (rows.empty()) {
        error = "the shape is empty";
        return std::nullopt;
    }
    LevelShape shape;
    shape.Height = static_cast<int>(rows.size());
    for (const auto& r : rows) shape.Width = std::max(shape.Width, static_cast<int>(r.size()));
    // Checked before the grid is allocated, so oversized text costs no more than its rows.
    if (shape.Width > 100 || shape.Height > 100) {
        error = fmt::format("the shape is {} x {}; boards are at most 100 x 100", shape.Width, shape.Height);
        return std::nullopt;
    }
    // Every cell starts as a hole, so rows shorter than the widest one are padded with holes on
    // the right.
    shape.Available.assign(static_cast<size_t>(shape.Width) * shape.Height, false);
    int cells = 0;
    for (int row = 0; row < shape.Height; ++row) {
        // Text runs downward while y runs upward. In a shape 4 wide and 3 high, '#' at row 0, x 1
        // gets y = 2 and index 1 + 2 * 4 = 9.
        const int y = shape.Height - 1 - row;
        for (int x = 0; x < static_cast<int>(rows[row].size()); ++x) {
            char c = rows[row][x];
            if (c == '#') {
                shape.Available[x + y * shape.Width] = true;
                ++cells;
            } else if (c != '.') {
                error = fmt::format("row {} column {}: '{}' is neither '#' nor '.'", row + 1, x + 1, c);
                return std::nullopt;
            }
        }
    }
    if (cells < 2) {
        error = "the shape needs at least two cells";
        return std::nullopt;
    }
    return shape;
}

ConfigLevelData BoardToConfig(const LineGenerator& board) {
    ConfigLevelData data;
    data.XSize = board.Width();
    data.YSize = board.Height();
    for (const ArrowContainer& a : board.Arrows()) {
        ConfigArrowData c;
        c.Dx = a.Dx;
        c.Dy = a.Dy;
        c.X = a.HeadX;
        c.Y = a.HeadY;
        c.Indices = a.Indices;
        c.BendCount = CountBends(a.Indices, board.Width());
        data.Arrows.push_back(std::move(c));
    }
    return data;
}

namespace {
// The records hold integers only, so the JSON is written directly: the dump of many levels
// spends its time building boards, not JSON trees.
void AppendInt(std::string& out, int value) {
    // The longest 32-bit value, -2147483648, takes 11 characters, so to_chars cannot run out of
    // room and its error code is not looked at.
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

struct ArrowView {
    int LineId, Dx, Dy, X, Y, BendCount;
    // A reference, so a view must not outlive the arrow it was made from; ToJson uses each one
    // within a single statement.
    const std::vector<int>& Indices;
};

void AppendArrow(std::string& out, const ArrowView& a, bool withLineId) {
    out += '{';
    if (withLineId) {
        out += "\"LineId\":";
        AppendInt(out, a.LineId);
        out += ',';
    }
    out += "\"Dx\":";
    AppendInt(out, a.Dx);
    out += ",\"Dy\":";
    AppendInt(out, a.Dy);
    out += ",\"X\":";
    AppendInt(out, a.X);
    out += ",\"Y\":";
    AppendInt(out, a.Y);
    out += ",\"Indices\":[";
    for (size_t i = 0; i < a.Indices.size(); ++i) {
        if (i) out += ',';
        AppendInt(out, a.Indices[i]);
    }
    out += "],\"BendCount\":";
    AppendInt(out, a.BendCount);
    out += '}';
}

template <class Arrows, class View>
std::string ToJson(int xSize, int ySize, const Arrows& arrows, View view, bool withLineId) {
    std::string out;
    size_t cells = 0;
    for (const auto& a : arrows) cells += a.Indices.size();
    // An estimate that only saves reallocations: 2 arrows with 10 cells in total reserve 48 + 144
    // + 50 = 242 bytes. Longer output still grows as needed.
    out.reserve(48 + arrows.size() * 72 + cells * 5);
    out += "{\"XSize\":";
    AppendInt(out, xSize);
    out += ",\"YSize\":";
    AppendInt(out, ySize);
    out += ",\"Arrows\":[";
    bool first = true;
    for (const auto& a : arrows) {
        if (!first) out += ',';
        first = false;
        AppendArrow(out, view(a), withLineId);
    }
    out += "]}";
    return out;
}
}  // namespace

std::string DumpBoardJson(const LineGenerator& board) {
    const int width = board.Width();
    return ToJson(
        board.Width(), board.Height(), board.Arrows(),
        [width](const ArrowContainer& a) {
            return ArrowView{a.LineId, a.Dx, a.Dy, a.HeadX, a.HeadY, CountBends(a.Indices, width), a.Indices};
        },
        true);
}

std::string LevelFileJson(const ConfigLevelData& data) {
    // The record has no line id; the 0 fills the view's member and is not printed, because
    // withLineId is false.
    return ToJson(
        data.XSize, data.YSize, data.Arrows,
        [](const ConfigArrowData& a) { return ArrowView{0, a.Dx, a.Dy, a.X, a.Y, a.BendCount, a.Indices}; },
        false);
}

// Here nullopt means the level passed, the reverse of ParseShape. The checks run from format to
// play and stop at the first fault.
std::optional<std::string> CheckLevelText(std::string_view text) {
    ConfigParseResult parsed = ParseLevelConfig(text);
    if (!parsed.Data) return parsed.Error;
    if (auto fault = ValidateLevelConfig(*parsed.Data, true)) return fault;
    engine::Random random(0);
    LineGenerator board(random);
    board.SetSolvability(std::make_unique<LiteralSolvability>());
    board.configJson = std::string(text);
    if (!board.StartLineFromConfig()) return std::string("the board could not be built");
    if (!board.CheckAllSolvable()) return std::string("greedy play does not clear every line");
    return std::nullopt;
}

ConfigLevelData MakeLevel(const LevelShape& shape, int seed) {
    engine::Random random(0);
    LineGenerator board(random);
    // Seeded after the board is constructed, so the stream starts exactly at the seed when
    // generation begins, whatever construction may have drawn.
    random.Seed(seed);
    board.GenerateOnShape(shape.Width, shape.Height, shape.Available);
    return BoardToConfig(board);
}

// Passing an earlier result as hash continues it: hashing "a" and then "b" with that result equals
// hashing "ab". Empty text returns hash unchanged.
uint64_t Fnv1a(std::string_view text, uint64_t hash) {
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace game
