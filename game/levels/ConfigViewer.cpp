/*
 * Renders a level as plain text for developers. ParseConfig parses the assigned text, hands the
 * data to Report and logs each entry it gets back; Report writes the summary and arrow table, then
 * the index grid, then appends ShapeView. Parsing checks types only, so the code here has to cope
 * with sizes of zero or less and with indices outside the grid. That is why both grid views ask
 * Viewable before they call MapCells.
 */
#include "game/levels/ConfigViewer.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace game {

namespace {
// Grid views stop being useful (and affordable) far beyond any real board.
constexpr long long kMaxViewCells = 1'000'000;

// Each column takes four characters, like the row label and the cells below it. A width of 0
// leaves just the corner label, which stands in for a grid that is not drawn.
std::string ColumnHeader(int width) {
    std::string s = "Y\\X ";
    for (int x = 0; x < width; ++x) s += fmt::format("{:>4}", x);
    return s;
}

// Both vectors are indexed by x + y * XSize. An arrow value of -1 marks a cell without an arrow,
// and head matters only where arrow is set.
struct CellMap {
    std::vector<int> arrow;
    std::vector<bool> head;
};

// Call it only for data that passed Viewable: a negative size would turn into a huge allocation,
// and w * h is computed as an int.
CellMap MapCells(const ConfigLevelData& data) {
    const int w = data.XSize, h = data.YSize;
    CellMap map{std::vector<int>(static_cast<size_t>(w) * h, -1),
                std::vector<bool>(static_cast<size_t>(w) * h)};
    for (size_t n = 0; n < data.Arrows.size(); ++n) {
        const auto& idx = data.Arrows[n].Indices;
        for (size_t k = 0; k < idx.size(); ++k) {
            if (idx[k] < 0 || idx[k] >= w * h) continue;  // outside the grid: left out of the views
            // When a cell is listed twice, the later entry wins. Index and head flag are
            // overwritten together, so they describe the same entry.
            map.arrow[idx[k]] = static_cast<int>(n);
            map.head[idx[k]] = k == 0;
        }
    }
    return map;
}

bool Viewable(const ConfigLevelData& data) {
    // Widening before the multiplication keeps a size such as 100000 x 100000 from overflowing int
    // ahead of the comparison.
    return data.XSize > 0 && data.YSize > 0 &&
           static_cast<long long>(data.XSize) * data.YSize <= kMaxViewCells;
}
}  // namespace

// Positive Dy is up, in line with the grid views, which print the highest row first. Diagonals,
// zero and longer steps give "?".
const char* ConfigViewer::GetDirName(int dx, int dy) {
    if (dx == 1 && dy == 0) return "RIGHT";
    if (dx == 0 && dy == 1) return "UP";
    if (dx == 0 && dy == -1) return "DOWN";
    if (dx == -1 && dy == 0) return "LEFT";
    return "?";
}

const char* ConfigViewer::GetDirArrow(int dx, int dy) {
    if (dx == 1 && dy == 0) return ">";
    if (dx == 0 && dy == 1) return "^";
    if (dx == 0 && dy == -1) return "v";
    if (dx == -1 && dy == 0) return "<";
    return "?";
}

std::string ConfigViewer::ShapeView(const ConfigLevelData& data) {
    std::string s = "--- Shape View (* = head, # = body, . = empty) ---\n";
    if (!Viewable(data)) return s + ColumnHeader(0);
    s += ColumnHeader(data.XSize);
    CellMap map = MapCells(data);
    // Rows run from the highest Y down to 0, so a larger Y appears higher on the screen.
    for (int y = data.YSize - 1; y >= 0; --y) {
        s += fmt::format("\n{:>3}|", y);
        for (int x = 0; x < data.XSize; ++x) {
            int i = x + y * data.XSize;
            s += map.arrow[i] < 0 ? "   ." : map.head[i] ? "   *" : "   #";
        }
    }
    return s;
}

std::vector<std::string> ConfigViewer::Report(const ConfigLevelData& data) {
    std::vector<std::string> entries;
    const long long total = static_cast<long long>(data.XSize) * data.YSize;
    long long used = 0;
    // Adds up the lengths of the index lists, not distinct cells. Shared or outside cells count
    // too, so the empty figure below is exact only for a sound file.
    for (const auto& a : data.Arrows) used += static_cast<long long>(a.Indices.size());

    std::string s;
    s += "========================================\n";
    s += "         Config Viewer\n";
    s += "========================================\n";
    s += fmt::format("Grid Size: {} x {}\n", data.XSize, data.YSize);
    s += fmt::format("Total Cells: {}\n", total);
    s += fmt::format("Arrow Count: {}\n", data.Arrows.size());
    s += fmt::format("Used Cells: {}\n", used);
    s += fmt::format("Empty Cells: {}\n", total - used);
    s += "\n";
    s += "--- Arrow Details ---\n";
    s += fmt::format("{:<4} {:<6} {:<10} {:<4} {:<5}\n", "#", "FlyDir", "Head", "Len", "Bend");
    s += std::string(40, '-');
    for (size_t n = 0; n < data.Arrows.size(); ++n) {
        const auto& a = data.Arrows[n];
        int hx = a.X, hy = a.Y;
        // The head shown comes from the first index where possible: with XSize 10, index 23 gives
        // (3,2). The stored X and Y serve only when there is no index or no positive width to
        // divide by.
        if (!a.Indices.empty() && data.XSize > 0) {
            hx = a.Indices[0] % data.XSize;
            hy = a.Indices[0] / data.XSize;
        }
        s += fmt::format("\n{:<4} {:<6} ({},{})    {:<4} {:<5}", n, GetDirName(a.Dx, a.Dy), hx, hy,
                         a.Indices.size(), a.BendCount);
    }
    entries.push_back(std::move(s));

    std::string g = "--- 2D Grid (Arrow Index) ---\n";
    g += "Number = arrow index, * after number = arrow head\n";
    g += "\n";
    if (Viewable(data)) {
        g += ColumnHeader(data.XSize);
        CellMap map = MapCells(data);
        for (int y = data.YSize - 1; y >= 0; --y) {
            g += fmt::format("\n{:>3}|", y);
            for (int x = 0; x < data.XSize; ++x) {
                int i = x + y * data.XSize;
                int n = map.arrow[i];
                if (n < 0) {
                    g += "  . ";
                } else if (map.head[i]) {
                    const auto& a = data.Arrows[n];
                    // Fills the four-character column for indices up to 99; a head numbered 100 or
                    // more takes five and shifts the rest of its row.
                    g += fmt::format("{:>2}{} ", n, GetDirArrow(a.Dx, a.Dy));
                } else {
                    g += fmt::format("{:>3} ", n);
                }
            }
        }
    } else {
        // An oversized or empty grid still yields its entry, so Report returns the same number of
        // entries for all data.
        g += ColumnHeader(0);
    }
    entries.push_back(std::move(g));
    entries.push_back(ShapeView(data));
    return entries;
}

std::vector<std::string> ConfigViewer::ParseConfig() const {
    if (!configFile) {
        engine::log::Error("Please assign a Config.json TextAsset");
        return {};
    }
    ConfigParseResult parsed = ParseLevelConfig(*configFile);
    // A failed parse and an unassigned file both return an empty vector; only the logged message
    // tells them apart.
    if (!parsed.Data) {
        engine::log::Error(fmt::format("Config could not be read: {}", parsed.Error));
        return {};
    }
    std::vector<std::string> entries = Report(*parsed.Data);
    for (const auto& e : entries) engine::log::Info(e);
    return entries;
}

}  // namespace game
