#pragma once
// The daily challenge's calendar date: which day is selected (the calendar page writes it; the
// board, the game manager, the head bar and the reward screens read it) and the date sums
// they share. Dates are local calendar dates.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "game/levels/LevelContext.h"

namespace game {

using Date = std::chrono::year_month_day;

class ChallengeSelection {
public:
    static void Select(Date date);
    // The selected date; none until a day is picked (or when the picked one is no real date).
    static std::optional<Date> Selected();
    // The picked year, month and day as numbers (analytics, the result screen); zeros until then.
    struct Numbers {
        int Year = 0;
        int Month = 0;
        int Day = 0;
    };
    static Numbers SelectedNumbers();
    // The resource of the selected day's level file: "Configs/Challenge/{month}/{day}"; empty
    // until a day is picked.
    static std::string SelectedPath();
    // Copies the selection into what the board reads.
    static void FillContext(LevelContext& context);

    // Tests start clean (and forget a pinned today).
    static void Reset();

private:
    static inline std::optional<Date> _picked;
};

namespace challenge {

// "Configs/Challenge/3/7" for 7 March: no year, no leading zeros.
std::string PathFor(unsigned month, unsigned day);
// 1 for 1 January ... 365 or 366 for 31 December.
int DayOfYear(Date date);
// Monday 0 ... Sunday 6.
int MondayIndex(Date date);
unsigned DaysInMonth(std::chrono::year_month month);

// Today's local date, or the date pinned by SetToday (tests, screenshots).
Date Today();
void SetToday(std::optional<Date> today);

// A strict "YYYY-MM-DD" that names a real date; nothing otherwise.
std::optional<Date> Parse(std::string_view text);
std::string Format(Date date);  // "2026-03-05"
// "March 2026": the English month name and the four-digit year, whatever the language.
std::string MonthTitle(std::chrono::year_month month);

}  // namespace challenge

}  // namespace game
