#pragma once
#include <utility>
#include <vector>

#include "game/levels/LevelContext.h"

namespace engine {
class Random;
}

namespace game {

enum class LevelClass { Normal = 0, Hard = 1, SuperHard = 2, Nightmare = 3 };

// The class's name, which is also the strings table's key for it (no word exists for "Normal").
constexpr const char* LevelClassName(LevelClass d) {
    switch (d) {
        case LevelClass::Hard:
            return "Hard";
        case LevelClass::SuperHard:
            return "SuperHard";
        case LevelClass::Nightmare:
            return "Nightmare";
        default:
            return "Normal";
    }
}

// The level database's records. No database ships; the game works without one.
struct LevelCell {
    bool isFilled = false;
    int direction = 0;
    int busId = 0;
    int busType = 0;
    int busColor = 0;
};
struct LevelLayout {
    struct Row {
        std::vector<LevelCell> cells;
    };
    struct Layer {
        std::vector<Row> rows;
    };
    std::vector<Layer> layers;
    int bottomLayerWidth = 0;
    int bottomLayerHeight = 0;
    bool useInRandomizer = false;
    int elementsPerLevel = 0;
    int colorTypeCount = 0;
    int cellCount = 0;
};
struct LevelDatabase {
    std::vector<LevelLayout> levels;
};

// How hard a level is and how large its generated board is.
class LevelManager {
public:
    static const std::vector<int>& HardLv();
    static const std::vector<int>& SpHardLv();
    static const std::vector<int>& NightmareLv();
    // month -> days whose challenge is a nightmare
    static const std::vector<std::pair<int, std::vector<int>>>& ChallengeDic();

    static LevelClass GetLvDifficult(int lv, const LevelContext& context);
    // Draws width then height from `random`, which the board has just seeded for the level.
    static std::pair<int, int> GetGridWightAndHeight(const LevelContext& context, engine::Random& random);
    static bool IsHardLevel(const LevelContext& context);

    const LevelLayout* GetLevelData(int index);

    const LevelDatabase* levelDatabase = nullptr;

private:
    const LevelLayout* _currentLevelData = nullptr;
    int _currentLevelIndex = -1;
};

}  // namespace game
