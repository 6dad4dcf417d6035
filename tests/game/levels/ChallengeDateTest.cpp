/*
 * Checks the day number of a date within its year, the level path and context that a selected date
 * leads to, and the strict text form of dates. ChallengeSelection is used through static calls, so
 * a selected date stays in force until another Select or a Reset, and the test that sets one ends
 * by clearing it.
 */
#include "game/levels/ChallengeDate.h"

#include <gtest/gtest.h>

namespace {

using game::Date;
namespace challenge = game::challenge;
namespace chrono = std::chrono;

Date D(int y, unsigned m, unsigned d) {
    return Date{chrono::year{y}, chrono::month{m}, chrono::day{d}};
}

TEST(ChallengeDate, DaysOfTheYearCountFromOneAndShiftAfterALeapDay) {
    EXPECT_EQ(challenge::DayOfYear(D(2026, 1, 1)), 1);
    // 31 + 28 + 5 = 64; the leap day of 2028 moves the same date to 65.
    EXPECT_EQ(challenge::DayOfYear(D(2026, 3, 5)), 64);
    EXPECT_EQ(challenge::DayOfYear(D(2028, 3, 5)), 65);
    EXPECT_EQ(challenge::DayOfYear(D(2026, 12, 31)), 365);
    EXPECT_EQ(challenge::DayOfYear(D(2028, 12, 31)), 366);
}

TEST(ChallengeDate, TheSelectionNamesTheLevelFileByMonthAndDay) {
    game::ChallengeSelection::Select(D(2026, 3, 7));
    EXPECT_EQ(game::ChallengeSelection::SelectedPath(), "Configs/Challenge/3/7");
    game::ChallengeSelection::Select(D(2026, 12, 25));
    EXPECT_EQ(game::ChallengeSelection::SelectedPath(), "Configs/Challenge/12/25");
    game::LevelContext context;
    game::ChallengeSelection::FillContext(context);
    EXPECT_EQ(context.ChallengePath, "Configs/Challenge/12/25");
    EXPECT_EQ(context.SelectMonth, 12);
    EXPECT_EQ(context.SelectDay, 25);
    game::ChallengeSelection::Reset();
    EXPECT_FALSE(game::ChallengeSelection::Selected().has_value());
}

TEST(ChallengeDate, OnlyARealDateWrittenInFullParses) {
    EXPECT_EQ(challenge::Parse("2028-02-29"), D(2028, 2, 29));
    EXPECT_EQ(challenge::Format(D(2026, 3, 5)), "2026-03-05");
    // 2027-02-29 has the right shape but names no real day, while 2026-3-5 names a real day
    // without the padding zeros that Format writes.
    for (const char* bad : {"2027-02-29", "2026-13-01", "2026-00-10", "2026-3-5", "2026/03/05", "-026-03-05",
                            "2026-03-05x", "", "tomorrow"})
        EXPECT_FALSE(challenge::Parse(bad).has_value()) << bad;
}

}  // namespace
