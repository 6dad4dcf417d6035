#pragma once
#include <array>

namespace game {

// The spin wheel's refill rules: a spin is available when the progress reaches the target of
// the current step, and each spin moves one step on. Pure: the saved values are passed in.
class SpinSchedule {
public:
    // Progress needed for the first, the second and every later spin.
    static constexpr std::array<int, 3> Interval = {1, 3, 3};
    static constexpr int LastIndex = static_cast<int>(Interval.size()) - 1;

    // A step out of 0..LastIndex counts as the nearest one.
    static int Target(int step);
    static bool IsAvailable(int progress, int step);
    // What is still missing for the next spin (0 when one is available).
    static int Missing(int progress, int step);
    // A passed level: one more step of progress, never past the target.
    static int ProgressAfterLevel(int progress, int step);
    // After a spin the next step starts from progress 0.
    static int StepAfterSpin(int step);
};

// The schedule on the saved values (GameData::CurrentSpinCount and the step under
// GameData::SpinIntervalIndexKey). Kept apart from the wheel screen so a passed level can raise
// the progress without the screen.
class SpinProgress {
public:
    // The saved step, 0 when absent; a damaged value is brought back into 0..LastIndex.
    static int IntervalIndex();
    static void SaveIntervalIndex(int index);
    static int Target();
    static bool IsAvailable();
    static int Missing();
    static void AddSpinCount();
    static void Advance();
};

}  // namespace game
