#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A level file: one JSON object. Members are matched by exact name; unknown ones are ignored,
// missing ones keep these defaults.
struct ConfigArrowData {
    int Dx = 0;
    int Dy = 0;
    int X = 0;
    int Y = 0;
    std::vector<int> Indices;  // x + y * XSize, head first
    int BendCount = 0;
};

struct ConfigLevelData {
    int XSize = 0;
    int YSize = 0;
    std::vector<ConfigArrowData> Arrows;
};

struct ConfigParseResult {
    std::optional<ConfigLevelData> Data;
    std::string Error;  // set when Data is empty
};

// Reads the record types only: bad JSON or a member of the wrong type is an error, the content
// is not judged.
ConfigParseResult ParseLevelConfig(std::string_view text);

// The first broken requirement of a level file, or nothing when it is sound. `forPlay` also
// refuses a file without lines, which could never be won.
std::optional<std::string> ValidateLevelConfig(const ConfigLevelData& data, bool forPlay);

// Number of places where the step between consecutive cells changes direction, head to tail.
int CountBends(const std::vector<int>& indices, int width);

}  // namespace game
