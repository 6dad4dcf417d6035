#include "game/play/Combo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using game::Combo;

// Removals ('L') and bumps ('C') at given times, and on which removals the praise shows.
struct ComboRun {
    const char* name;
    Combo::Rules rules;
    std::vector<std::pair<char, double>> events;
    std::vector<bool> praised;  // one per removal
};

TEST(Combo, PraiseComesFromQuickCombosOrALongPause) {
    Combo::Rules strict;  // window 2 s, 3 removals a combo, 2 combos, idle 10 s
    Combo::Rules lenient = strict;
    lenient.Interruptible = false;
    lenient.OperationInterruptible = false;
    const ComboRun runs[] = {
        {"six quick removals make two combos: the praise on the sixth",
         strict,
         {{'L', 1}, {'L', 2.5}, {'L', 4}, {'L', 5.5}, {'L', 7}, {'L', 8.5}},
         {false, false, false, false, false, true}},
        {"a removal after ten seconds praises at once and starts over",
         strict,
         {{'L', 1}, {'L', 11}, {'L', 12}, {'L', 13}},
         {false, true, false, false}},
        {"a late removal in a combo loses it and the combos done",
         strict,
         {{'L', 1},
          {'L', 2},
          {'L', 3},
          {'L', 4},
          {'L', 7},
          {'L', 8},
          {'L', 9},
          {'L', 10},
          {'L', 11},
          {'L', 12}},
         {false, false, false, false, false, false, false, false, false, true}},
        {"a bump loses the combo under way",
         strict,
         {{'L', 1}, {'L', 2}, {'C', 2.5}, {'L', 3}, {'L', 4}},
         {false, false, false, false}},
        {"not interruptible: late removals and bumps keep counting",
         lenient,
         {{'L', 1}, {'L', 4}, {'C', 4.5}, {'L', 7}, {'L', 8}, {'L', 9}, {'L', 9.5}},
         {false, false, false, false, false, true}},
    };
    for (const ComboRun& run : runs) {
        SCOPED_TRACE(run.name);
        Combo combo;
        std::vector<bool> praised;
        for (auto [kind, at] : run.events) {
            if (kind == 'L')
                praised.push_back(combo.LineLeft(at, run.rules));
            else
                combo.Collided(at, run.rules);
        }
        EXPECT_EQ(praised, run.praised);
    }
}

TEST(Combo, ResetForgetsProgressAndTheLastRemoval) {
    Combo::Rules rules;
    Combo combo;
    combo.LineLeft(1, rules);
    combo.LineLeft(2, rules);
    combo.Reset();
    EXPECT_EQ(combo.Count(), 0);
    // Without the reset this would be the third quick removal; and no idle praise either,
    // since no removal is remembered.
    EXPECT_FALSE(combo.LineLeft(30, rules));
    EXPECT_EQ(combo.Count(), 1);
}

}  // namespace
