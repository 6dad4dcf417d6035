#pragma once
#include <functional>
#include <string>

namespace game {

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
