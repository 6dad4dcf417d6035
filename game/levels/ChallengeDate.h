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
    // The selected date; 0 until a day is picked.
    static inline int SelectYear = 0;
    static inline int SelectMonth = 0;
    static inline int SelectDay = 0;
    // The resource of the selected day's level file: "Configs/Challenge/{month}/{day}".
    static inline std::string ChallengePath;

    // Publishes the date in the four fields above.
    static void Select(Date date);
    static std::optional<Date> Selected();
    // Copies the selection into what the board reads.
    static void FillContext(LevelContext& context);

    // Tests start clean (and forget a pinned today).
    static void Reset();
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
