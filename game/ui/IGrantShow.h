#pragma once

namespace game {

// The screen that shows a grant the wallet has already credited ("+$10.00", then the coins);
// found by its registered name by parts of the game below the screens.
class IGrantShow {
public:
    virtual ~IGrantShow() = default;
    // With a backdrop where the panel stands over a board that is still in play.
    virtual void ShowGrant(long long amount, bool mask) = 0;
};

}  // namespace game
