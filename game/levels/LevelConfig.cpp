/*
 * Turns level JSON into records and, as a separate step, judges whether those records form a sound
 * board. ParseLevelConfig stops at the first member of the wrong type and fills Data only once
 * everything is read, so a result carries either Data or an Error. ValidateLevelConfig orders its
 * checks so that later ones can divide by the width and index the occupancy table. CountBends is
 * called by neither, so the BendCount in a file is taken as it stands.
 */
#include "game/levels/LevelConfig.h"

#include <fmt/format.h>

#include <climits>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <unordered_set>

namespace game {

namespace {
using nlohmann::json;

// Reads an int member when present; false with `error` set when it has the wrong type.
bool ReadInt(const json& object, const char* name, int& out, std::string& error, const std::string& where) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    const json& v = *it;
    // True only for numbers written as integers: 3.0 is stored as a float and is refused, as is
    // "3" in quotes.
    if (v.is_number_integer()) {
        // The library keeps non-negative and negative integers in different 64-bit types.
        // Comparing in the matching type before narrowing makes 4294967297 an error instead of
        // letting it wrap to 1.
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            if (u <= static_cast<uint64_t>(INT_MAX)) {
                out = static_cast<int>(u);
                return true;
            }
        } else {
            auto s = v.get<int64_t>();
            if (s >= INT_MIN && s <= INT_MAX) {
                out = static_cast<int>(s);
                return true;
            }
        }
        error = fmt::format("{}{} is out of the integer range", where, name);
        return false;
    }
    error = fmt::format("{}{} must be an integer", where, name);
    return false;
}
}  // namespace

ConfigParseResult ParseLevelConfig(std::string_view text) {
    ConfigParseResult result;
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // tested next.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        result.Error = "the text is not valid JSON";
        return result;
    }
    if (!doc.is_object()) {
        result.Error = "the file is not a JSON object";
        return result;
    }
    ConfigLevelData data;
    // An alias, so whatever ReadInt writes is already in the result when the early returns leave.
    std::string& error = result.Error;
    if (!ReadInt(doc, "XSize", data.XSize, error, "") || !ReadInt(doc, "YSize", data.YSize, error, ""))
        return result;
    if (auto arrows = doc.find("Arrows"); arrows != doc.end()) {
        if (!arrows->is_array()) {
            error = "Arrows must be an array";
            return result;
        }
        int n = 0;
        for (const json& a : *arrows) {
            // Arrows are numbered from 0, as in the messages of ValidateLevelConfig and the tables
            // of ConfigViewer.
            std::string where = fmt::format("arrow {}: ", n++);
            if (!a.is_object()) {
                error = where + "not an object";
                return result;
            }
            ConfigArrowData arrow;
            if (!ReadInt(a, "Dx", arrow.Dx, error, where) || !ReadInt(a, "Dy", arrow.Dy, error, where) ||
                !ReadInt(a, "X", arrow.X, error, where) || !ReadInt(a, "Y", arrow.Y, error, where) ||
                !ReadInt(a, "BendCount", arrow.BendCount, error, where))
                return result;
            if (auto idx = a.find("Indices"); idx != a.end()) {
                if (!idx->is_array()) {
                    error = where + "Indices must be an array";
                    return result;
                }
                for (const json& v : *idx) {
                    int value = 0;
                    // ReadInt looks members up by name, so each bare element is wrapped in a
                    // one-member object. It then gets the same type and range checks, with a
                    // message such as "arrow 2: Indices must be an integer".
                    json holder = json::object({{"Indices", v}});
                    if (!ReadInt(holder, "Indices", value, error, where)) return result;
                    arrow.Indices.push_back(value);
                }
            }
            data.Arrows.push_back(std::move(arrow));
        }
    }
    result.Data = std::move(data);
    return result;
}

std::optional<std::string> ValidateLevelConfig(const ConfigLevelData& data, bool forPlay) {
    // The size limits must come first: they keep the width above zero for the divisions below and
    // the table at 10,000 cells or fewer.
    if (data.XSize < 1 || data.XSize > 100) return fmt::format("XSize {} is outside 1..100", data.XSize);
    if (data.YSize < 1 || data.YSize > 100) return fmt::format("YSize {} is outside 1..100", data.YSize);
    if (forPlay && data.Arrows.empty())
        return std::string("the file has no line, so the level cannot be won");
    const int w = data.XSize;
    const int cells = data.XSize * data.YSize;
    // Holds for each cell the number of the arrow that occupies it, or -1 while it is free.
    std::vector<int> usedBy(cells, -1);
    for (size_t n = 0; n < data.Arrows.size(); ++n) {
        const ConfigArrowData& a = data.Arrows[n];
        // Comparing the two zero tests with != demands that exactly one component is zero: (1, 0)
        // passes, (0, 0) and (1, 1) fail. The abs tests then refuse (2, 0).
        const bool unit = (a.Dx == 0) != (a.Dy == 0) && std::abs(a.Dx) <= 1 && std::abs(a.Dy) <= 1;
        if (!unit) return fmt::format("arrow {}: fly direction ({}, {}) is not a unit step", n, a.Dx, a.Dy);
        if (a.Indices.size() < 2) return fmt::format("arrow {}: a line needs at least two cells", n);
        // The whole list is range-checked before the loop further down uses its values as
        // subscripts of usedBy.
        for (int idx : a.Indices) {
            if (idx < 0 || idx >= cells)
                return fmt::format("arrow {}: cell index {} is outside the grid", n, idx);
        }
        // X and Y need their own range test because the index alone is ambiguous: with width 10,
        // (3, 2) and (13, 1) both give 23.
        if (a.X < 0 || a.X >= data.XSize || a.Y < 0 || a.Y >= data.YSize || a.Indices[0] != a.X + a.Y * w)
            return fmt::format("arrow {}: Indices[0] is not the head ({}, {})", n, a.X, a.Y);
        for (size_t k = 0; k < a.Indices.size(); ++k) {
            int idx = a.Indices[k];
            if (k > 0) {
                int p = a.Indices[k - 1];
                // Distance is taken on coordinates, not on indices. With width 10, cells 9 and 10
                // differ by one but lie at (9, 0) and (0, 1), a distance of 10.
                if (std::abs(p % w - idx % w) + std::abs(p / w - idx / w) != 1)
                    return fmt::format("arrow {}: cells {} and {} are not neighbours", n, p, idx);
            }
            // Catches two arrows that share a cell and also one that returns to its own; in that
            // case the message names the same arrow twice.
            if (usedBy[idx] >= 0)
                return fmt::format("arrow {}: cell {} is already used by arrow {}", n, idx, usedBy[idx]);
            usedBy[idx] = static_cast<int>(n);
        }
    }
    return std::nullopt;
}

int CountBends(const std::vector<int>& indices, int width) {
    if (width <= 0) return 0;
    int bends = 0;
    for (size_t k = 2; k < indices.size(); ++k) {
        int a = indices[k - 2], b = indices[k - 1], c = indices[k];
        // Compares the step a to b with the step b to c. With width 10, the cells 0, 1, 2, 12, 22
        // step right twice and then up twice, which makes one bend.
        int d1x = b % width - a % width, d1y = b / width - a / width;
        int d2x = c % width - b % width, d2y = c / width - b / width;
        if (d1x != d2x || d1y != d2y) ++bends;
    }
    return bends;
}

}  // namespace game
