#include "model/calendar_dates.h"

#include <gtest/gtest.h>

#include <utility>

namespace sumcraft {

namespace {

TEST(CalendarDates, LeapYears) {
    for (const auto& [year, leap] : {std::pair{1899, false},
                                     {1900, false},
                                     {1904, true},
                                     {1996, true},
                                     {2000, true},
                                     {2024, true},
                                     {2026, false},
                                     {2096, true},
                                     {2099, false},
                                     {2100, false},
                                     {2400, true}})
        EXPECT_EQ(isLeapYear(year), leap) << year;
}

// The first weekday and the length of months at the edges of the years the calendar offers and
// around the leap days, as a printed calendar has them.
TEST(CalendarDates, MonthsStartOnTheirWeekdayAndHaveTheirLength) {
    struct Case {
        int year, month;
        MonthStart start;
    };
    for (const Case& c : {Case{1899, 1, {0, 31}},
                          {1899, 12, {5, 31}},
                          {1900, 2, {4, 28}},
                          {1900, 3, {4, 31}},
                          {1904, 2, {1, 29}},
                          {1999, 12, {3, 31}},
                          {2000, 2, {2, 29}},
                          {2000, 3, {3, 31}},
                          {2024, 2, {4, 29}},
                          {2027, 1, {5, 31}},
                          {2096, 2, {3, 29}},
                          {2099, 12, {2, 31}}})
        EXPECT_EQ(monthStart(c.year, c.month), c.start) << c.year << "-" << c.month;
}

}  // namespace

}  // namespace sumcraft
