#pragma once

namespace game {

// The praise for quick play: removals close together make a combo, enough combos in a row (or
// a removal after a long pause) show the praise. Pure logic over times and counts; the game
// manager feeds it and shows the effect.
class Combo {
public:
    struct Rules {
        float TimeWindow = 2;       // seconds between removals that still count as a combo
        int RequiredCount = 3;      // removals that make one combo
        bool Interruptible = true;  // a late removal or a bump loses the combo
        int OperationRequired = 2;  // combos that make the praise
        bool OperationInterruptible = true;
        float IdleGoodThreshold = 10;  // a removal after this long a pause praises at once
    };

    // A line left the board at `now`: true when the praise shows.
    bool LineLeft(double now, const Rules& rules);
    // A bump at `now`.
    void Collided(double now, const Rules& rules);
    void Reset();

    int Count() const { return _count; }
    int Operations() const { return _operations; }

private:
    int _count = 0;
    int _operations = 0;
    double _lastRemoveTime = 0;
    bool _timerActive = false;
};

}  // namespace game
