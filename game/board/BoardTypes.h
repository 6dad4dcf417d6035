#pragma once
#include <vector>

namespace game {

struct Vec2i {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Vec2i&) const = default;
};

// One grid position. The grid owns them; lines name them by index.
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

}  // namespace game
