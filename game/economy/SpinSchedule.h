#pragma once
#include <array>

namespace game {

// The spin wheel's refill schedule: a spin is available when the saved progress
// (GameData::CurrentSpinCount) reaches the target of the current step, and each spin moves
// one step on. Kept apart from the wheel screen so a passed level can raise the progress
// without the screen.
class SpinSchedule {
public:
    // Progress needed for the first, the second and every later spin.
    static constexpr std::array<int, 3> Interval = {1, 3, 3};
    static constexpr int LastIndex = static_cast<int>(Interval.size()) - 1;

    // The saved step (GameData::SpinIntervalIndexKey), 0 when absent; a damaged value is
    // brought back into 0..LastIndex.
    static int IntervalIndex();
    static void SaveIntervalIndex(int index);
    static int Target();
    static bool IsAvailable();
    // What is still missing for the next spin (0 when one is available).
    static int Missing();
    // One more step of progress, never past the target.
    static void AddSpinCount();
    // After a spin: the next step, progress from 0.
    static void Advance();
};

}  // namespace game
