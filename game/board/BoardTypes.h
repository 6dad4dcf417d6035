#pragma once
#include <functional>
#include <string>
#include <vector>

namespace game {

struct Vec2i {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Vec2i&) const = default;
};

// One grid position. Lines hold pointers to these; the grid owns them.
struct GridCell {
    Vec2i GridPos;
    bool IsAvailable = false;
    bool IsOccupied = false;
    int LineId = -1;
    Vec2i FlyDirection;
    bool IsArrowHead = false;
    int LineLength = 0;
    int Health = 0;

    // Clears what a line left behind; position, shape and wall counter stay.
    void Reset() {
        IsOccupied = false;
        IsArrowHead = false;
        LineLength = 0;
        LineId = -1;
        FlyDirection = {0, 0};
    }
};

// The generator's record of one line (also built from a level file).
struct ArrowContainer {
    int Dx = 0;
    int Dy = 0;
    int HeadX = 0;
    int HeadY = 0;
    std::vector<int> Indices;  // head first, then chain order to the tail
    int LineId = -1;

    bool OverlapsExit(int x, int y) const { return x == HeadX + Dx && y == HeadY + Dy; }
};

// What the board reads from the rest of the game. The game fills it from its saved data and the
// calendar; the level tool fills it from its arguments.
struct LevelContext {
    int PassCount = 1;
    int FristLvIndex = 1;
    bool IsChallenge = false;
    std::string ChallengePath;
    int SelectMonth = 0;
    int SelectDay = 0;
    // The touch handler's CanDrag flag; the play code wires it.
    std::function<void(bool)> SetCanDrag;
};

}  // namespace game
