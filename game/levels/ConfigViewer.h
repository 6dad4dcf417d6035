#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/levels/LevelConfig.h"

namespace game {

// Developer view of a level file as text: summary and arrow table, the grid by arrow index, the
// shape. Each of the three is one log entry.
class ConfigViewer {
public:
    // The level file's text; empty means none was assigned.
    std::optional<std::string> configFile;

    // Logs the report; returns its entries (empty when nothing could be shown).
    std::vector<std::string> ParseConfig() const;

    static std::vector<std::string> Report(const ConfigLevelData& data);
    static std::string ShapeView(const ConfigLevelData& data);
    static const char* GetDirName(int dx, int dy);
    static const char* GetDirArrow(int dx, int dy);
};

}  // namespace game
