#include "game/leveltool/LevelTool.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "game/board/LineGenerator.h"

namespace game {

std::optional<LevelShape> ParseShape(std::string_view text, std::string& error) {
    std::vector<std::string> rows;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string row(text.substr(start, end - start));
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
    if (shape.Width > 100 || shape.Height > 100) {
        error = fmt::format("the shape is {} x {}; boards are at most 100 x 100", shape.Width, shape.Height);
        return std::nullopt;
    }
    shape.Available.assign(static_cast<size_t>(shape.Width) * shape.Height, false);
    int cells = 0;
    for (int row = 0; row < shape.Height; ++row) {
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
std::string ToJson(const ConfigLevelData& data, const std::vector<int>* lineIds) {
    nlohmann::ordered_json doc;
    doc["XSize"] = data.XSize;
    doc["YSize"] = data.YSize;
    auto arrows = nlohmann::ordered_json::array();
    for (size_t n = 0; n < data.Arrows.size(); ++n) {
        const auto& a = data.Arrows[n];
        nlohmann::ordered_json j;
        if (lineIds) j["LineId"] = (*lineIds)[n];
        j["Dx"] = a.Dx;
        j["Dy"] = a.Dy;
        j["X"] = a.X;
        j["Y"] = a.Y;
        j["Indices"] = a.Indices;
        j["BendCount"] = a.BendCount;
        arrows.push_back(std::move(j));
    }
    doc["Arrows"] = std::move(arrows);
    return doc.dump();
}
}  // namespace

std::string DumpBoardJson(const LineGenerator& board) {
    std::vector<int> ids;
    for (const auto& a : board.Arrows()) ids.push_back(a.LineId);
    return ToJson(BoardToConfig(board), &ids);
}

std::string LevelFileJson(const ConfigLevelData& data) {
    return ToJson(data, nullptr);
}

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
    random.Seed(seed);
    board.GenerateOnShape(shape.Width, shape.Height, shape.Available);
    return BoardToConfig(board);
}

uint64_t Fnv1a(std::string_view text, uint64_t hash) {
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace game
