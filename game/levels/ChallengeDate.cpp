/*
 * Holds one picked day for the whole program and does the calendar arithmetic around it. Select
 * stores a date unchecked; Selected filters out impossible dates, while SelectedNumbers and
 * SelectedPath work from the raw pick. FillContext copies the pick into a LevelContext, so a later
 * Select reaches that context only through another FillContext. Today reads the clock unless
 * SetToday has pinned a date.
 */
#include "game/levels/ChallengeDate.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <ctime>

namespace game {

namespace {
// The static lives inside the function, so it is built on first use and does not depend on the
// initialisation order of other files. Today and SetToday share it through the returned reference.
std::optional<Date>& PinnedToday() {
    static std::optional<Date> pinned;
    return pinned;
}
}  // namespace

void ChallengeSelection::Select(Date date) {
    _picked = date;
}

std::optional<Date> ChallengeSelection::Selected() {
    if (!_picked || !_picked->ok()) return std::nullopt;
    return _picked;
}

// Applies no ok() test, unlike Selected, so the numbers are exactly those passed to Select.
ChallengeSelection::Numbers ChallengeSelection::SelectedNumbers() {
    if (!_picked) return {};
    return {static_cast<int>(_picked->year()), static_cast<int>(static_cast<unsigned>(_picked->month())),
            static_cast<int>(static_cast<unsigned>(_picked->day()))};
}

std::string ChallengeSelection::SelectedPath() {
    if (!_picked) return {};
    return challenge::PathFor(static_cast<unsigned>(_picked->month()), static_cast<unsigned>(_picked->day()));
}

void ChallengeSelection::FillContext(LevelContext& context) {
    const Numbers picked = SelectedNumbers();
    context.ChallengePath = SelectedPath();
    context.SelectMonth = picked.Month;
    context.SelectDay = picked.Day;
}

void ChallengeSelection::Reset() {
    _picked.reset();
    challenge::SetToday(std::nullopt);
}

namespace challenge {

std::string PathFor(unsigned month, unsigned day) {
    return fmt::format("Configs/Challenge/{0}/{1}", month, day);
}

int DayOfYear(Date date) {
    using namespace std::chrono;
    // Going through sys_days leaves leap years to the library: 1 March 2024 is 31 + 29 = 60 days
    // after 1 January, which gives 61.
    const sys_days first{date.year() / January / 1};
    return static_cast<int>((sys_days{date} - first).count()) + 1;
}

int MondayIndex(Date date) {
    // c_encoding: Sunday 0 ... Saturday 6.
    const unsigned sundayFirst = std::chrono::weekday{std::chrono::sys_days{date}}.c_encoding();
    // Adding 6 steps back one day modulo 7 without taking the unsigned value below zero: Sunday 0
    // becomes 6, Monday 1 becomes 7 % 7 = 0.
    return static_cast<int>((sundayFirst + 6) % 7);
}

unsigned DaysInMonth(std::chrono::year_month month) {
    return static_cast<unsigned>(std::chrono::year_month_day_last{month / std::chrono::last}.day());
}

Date Today() {
    if (PinnedToday()) return *PinnedToday();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 2 mean March 2026.
    return Date{std::chrono::year{local.tm_year + 1900},
                std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

void SetToday(std::optional<Date> today) {
    PinnedToday() = today;
}

std::optional<Date> Parse(std::string_view text) {
    if (text.size() != 10) return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 4 || i == 7;
        // Checks the shape before any number is read: dashes at 4 and 7, digits elsewhere. This
        // also keeps out a minus sign, which from_chars would accept.
        if (dash ? text[i] != '-' : (text[i] < '0' || text[i] > '9')) return std::nullopt;
    }
    auto number = [&](size_t at, size_t len, int& out) {
        const char* first = text.data() + at;
        const char* last = first + len;
        auto r = std::from_chars(first, last, out);
        return r.ec == std::errc() && r.ptr == last;
    };
    int y = 0, m = 0, d = 0;
    if (!number(0, 4, y) || !number(5, 2, m) || !number(8, 2, d)) return std::nullopt;
    if (m < 1 || d < 1) return std::nullopt;
    const Date date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                    std::chrono::day{static_cast<unsigned>(d)}};
    // The calendar check comes last and rejects month 13 or 30 February, which pass the digit
    // test.
    if (!date.ok()) return std::nullopt;
    return date;
}

std::string Format(Date date) {
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

std::string MonthTitle(std::chrono::year_month month) {
    static constexpr std::array<const char*, 12> kNames = {"January",   "February", "March",    "April",
                                                           "May",       "June",     "July",     "August",
                                                           "September", "October",  "November", "December"};
    // Months count from 1 and the array from 0. The month must be within 1..12, since the index is
    // not checked.
    return fmt::format("{0} {1:04}", kNames[static_cast<unsigned>(month.month()) - 1],
                       static_cast<int>(month.year()));
}

}  // namespace challenge

}  // namespace game
