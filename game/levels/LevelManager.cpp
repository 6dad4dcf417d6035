/*
 * Grades levels and chooses board sizes from fixed tables and thresholds. A challenge is graded by
 * its month and day, an ordinary level by looking its number up in three lists. IsHardLevel
 * follows its own arithmetic on PassCount and does not consult those lists, so a change to one
 * leaves the other as it was. These methods are static; GetLevelData alone uses the instance,
 * where it remembers the last layout found.
 */
#include "game/levels/LevelManager.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace game {

namespace {
// A linear search, so the lists need not be kept sorted.
bool Contains(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}
}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. The same holds for the three tables below.
const std::vector<int>& LevelManager::HardLv() {
    static const std::vector<int> list = {
        6,   10,  16,  20,  22,  25,  32,  38,  43,  49,  50,  54,  58,  59,  63,  65,  69,  75,  93,
        95,  99,  103, 109, 110, 118, 123, 125, 129, 133, 140, 148, 149, 153, 157, 163, 167, 170, 177,
        183, 184, 191, 194, 205, 209, 212, 218, 222, 225, 231, 236, 238, 243, 249, 255, 256, 262, 264,
        269, 270, 275, 277, 283, 284, 289, 291, 296, 303, 304, 312, 316, 318, 327, 330, 337, 345, 346,
        351, 353, 356, 358, 362, 364, 370, 373, 378, 382, 386, 388, 393, 394, 398, 402, 403, 408, 410,
        413, 416, 425, 426, 432, 435, 445, 448, 455, 457, 464, 465, 471, 476, 478, 483, 488, 492, 498};
    return list;
}

const std::vector<int>& LevelManager::SpHardLv() {
    static const std::vector<int> list = {
        26,  40,  44,  60,  70,  74,  80,  90,  104, 114, 134, 144, 150, 166, 174, 187, 196, 203, 214, 227,
        234, 240, 246, 252, 258, 267, 272, 287, 293, 298, 307, 309, 314, 324, 332, 335, 343, 349, 354, 367,
        369, 376, 383, 391, 396, 406, 412, 423, 429, 437, 443, 450, 453, 462, 469, 474, 486, 490, 495};
    return list;
}

const std::vector<int>& LevelManager::NightmareLv() {
    static const std::vector<int> list = {100, 120, 130, 160, 180, 200, 220, 240, 260, 280, 300,
                                          320, 340, 360, 380, 400, 420, 440, 460, 480, 500};
    return list;
}

const std::vector<std::pair<int, std::vector<int>>>& LevelManager::ChallengeDic() {
    static const std::vector<std::pair<int, std::vector<int>>> dic = {{4, {10, 20, 30}},
                                                                      {5, {8, 14, 22, 31}},
                                                                      {6, {9, 19, 29}},
                                                                      {7, {7, 15, 22, 29}},
                                                                      {8, {1, 10, 20, 30}}};
    return dic;
}

LevelClass LevelManager::GetLvDifficult(int lv, const LevelContext& context) {
    // For a challenge lv is ignored: 10 April is in the table and gives Nightmare, while 11 April
    // falls through to SuperHard. A month without an entry has no nightmare days.
    if (context.IsChallenge) {
        for (const auto& [month, days] : ChallengeDic()) {
            if (month == context.SelectMonth && Contains(days, context.SelectDay))
                return LevelClass::Nightmare;
        }
        return LevelClass::SuperHard;
    }
    // The first list that contains the number decides, so the order of these tests matters if a
    // number is ever put in two lists.
    if (Contains(HardLv(), lv)) return LevelClass::Hard;
    if (Contains(SpHardLv(), lv)) return LevelClass::SuperHard;
    if (Contains(NightmareLv(), lv)) return LevelClass::Nightmare;
    return LevelClass::Normal;
}

std::pair<int, int> LevelManager::GetGridWightAndHeight(const LevelContext& context, engine::Random& random) {
    // These starting bounds remain in force for ordinary levels above 100, which match no branch
    // below.
    int min = 25, max = 30;
    const int lv = context.PassCount;
    // Tested ahead of the level bands, so PassCount has no influence on the size of a challenge
    // board.
    if (context.IsChallenge) {
        min = 25, max = 35;
    } else if (lv <= 3) {
        min = 6, max = 6;
    } else if (lv <= 20) {
        min = 12, max = 15;
    } else if (lv <= 40) {
        min = 15, max = 18;
    } else if (lv <= 60) {
        min = 18, max = 21;
    } else if (lv <= 80) {
        min = 21, max = 23;
    } else if (lv <= 100) {
        min = 23, max = 25;
    }
    // The order of the two draws is part of the result: swapping them, or drawing anything in
    // between, would change the board that a given seed produces.
    int width = random.Range(min, max);
    int height = random.Range(min, max);
    return {width, height};
}

bool LevelManager::IsHardLevel(const LevelContext& context) {
    const int v = context.PassCount;
    // The rhythm changes with progress: 5, 10 and so on up to 30, then 34, 38 up to 98, then 103,
    // 106 and every third level after that.
    if (v <= 30) return v != 1 && v % 5 == 0;
    if (v <= 100) return (v + 2) % 4 == 0;
    return (v - 100) % 3 == 0;
}

const LevelLayout* LevelManager::GetLevelData(int index) {
    if (!levelDatabase || index < 0 || index >= static_cast<int>(levelDatabase->levels.size()))
        return nullptr;
    // Reached only with a valid zero-based index, so a failed call keeps the earlier selection.
    // The pointer refers into the database's own vector and is valid only while that vector is
    // neither resized nor destroyed.
    _currentLevelIndex = index;
    _currentLevelData = &levelDatabase->levels[index];
    return _currentLevelData;
}

}  // namespace game
