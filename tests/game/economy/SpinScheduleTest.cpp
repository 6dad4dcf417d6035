/*
 * Checks the rules that tie levels won to spins through static functions alone, so no saved data
 * or fixture is involved.
 */
#include "game/economy/SpinSchedule.h"

#include <gtest/gtest.h>

#include <climits>

using game::SpinSchedule;

// Progress and step are arguments; a step out of range counts as the nearest one.
TEST(SpinRules, AvailabilityAndWhatIsMissing) {
    // Available means progress equals the target exactly: 5 against a target of 3 is not
    // available, yet nothing is missing, since the shortfall stops at 0. Step -4 reads as step 0,
    // and 9 as step 2.
    const struct {
        int progress, step;
        int target;
        bool available;
        int missing;
    } cases[] = {
        {0, 0, 1, false, 1}, {1, 0, 1, true, 0},  {0, 1, 3, false, 3},  {2, 1, 3, false, 1},
        {3, 2, 3, true, 0},  {5, 2, 3, false, 0}, {0, -4, 1, false, 1}, {3, 9, 3, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.progress << " at step " << c.step);
        EXPECT_EQ(SpinSchedule::Target(c.step), c.target);
        EXPECT_EQ(SpinSchedule::IsAvailable(c.progress, c.step), c.available);
        EXPECT_EQ(SpinSchedule::Missing(c.progress, c.step), c.missing);
    }
}

TEST(SpinRules, ALevelAddsOneUpToTheTargetAndASpinMovesOneStepOn) {
    const struct {
        int progress, step, after;
    } levels[] = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1},   {2, 1, 3},
                  {3, 1, 3}, {7, 2, 3}, {-2, 2, -1}, {INT_MAX, 2, 3}};
    // The cap also pulls 7 down to 3, and INT_MAX must give 3 without overflowing. Negative
    // progress is not raised to 0 first: -2 becomes -1.
    for (const auto& c : levels)
        EXPECT_EQ(SpinSchedule::ProgressAfterLevel(c.progress, c.step), c.after)
            << c.progress << " " << c.step;
    const std::pair<int, int> spins[] = {{0, 1}, {1, 2}, {2, 2}, {-1, 1}, {8, 2}};
    for (const auto& [step, next] : spins) EXPECT_EQ(SpinSchedule::StepAfterSpin(step), next) << step;
}
