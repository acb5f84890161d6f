/*
 * Leap years and month layouts are worked out by std::chrono's Gregorian calendar.
 */
#include "model/calendar_dates.h"

#include <chrono>

namespace sumcraft {

bool isLeapYear(int year) {
    return std::chrono::year{year}.is_leap();
}

MonthStart monthStart(int year, int month) {
    using namespace std::chrono;
    const year_month month_of_year{std::chrono::year{year},
                                   std::chrono::month{static_cast<unsigned>(month)}};
    const weekday first{sys_days{month_of_year / 1}};
    const unsigned length{(month_of_year / last).day()};
    // c_encoding counts Sunday as 0, as firstWeekday does: February 2024 starts on a Thursday and
    // gives {4, 29}.
    return {static_cast<int>(first.c_encoding()), static_cast<int>(length)};
}

}  // namespace sumcraft
