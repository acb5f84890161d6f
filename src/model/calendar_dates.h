#pragma once

#include <array>
#include <string_view>

namespace sumcraft {

// The civil calendar as the program shows it: the months' names, leap years, and where a month
// starts in its week.

// The months by their names, January first.
inline constexpr std::array<std::string_view, 12> kMonthNames{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The first weekday of a month (0 Sunday .. 6 Saturday) and its number of days.
struct MonthStart {
    int firstWeekday;
    int length;
    bool operator==(const MonthStart&) const = default;
};

// True when the year is divisible by 4 and not by 100, or divisible by 400.
bool isLeapYear(int year);
// The weekday of the first day and the length of a month (1..12) of a year of the Gregorian
// calendar.
MonthStart monthStart(int year, int month);

}  // namespace sumcraft
