#pragma once

#include <string_view>

class Console;

// The first weekday of a month (0 Sunday .. 6 Saturday) and its number of days.
struct MonthStart {
    int firstWeekday;
    int length;
    bool operator==(const MonthStart&) const = default;
};

// True when the year is divisible by 4 and not by 100, or divisible by 400.
bool isLeapYear(int year);
// The weekday of the first day and the length of a month (1..12) of a year from 1899 on,
// counted from Sunday, January 1, 1899.
MonthStart monthStart(int year, int month);

// Shows the month of the year as a grid of days in a window, the day whose number is
// highlightDay's value highlighted; S picks another year and month (same highlight), Esc, Enter
// or Up returns. Leaves the window and the hint bar on the screen.
void showCalendar(Console& console, int year, int month, std::string_view highlightDay);
// Asks for a year (1899..2099) and a month (1..12) in the calendar window, then shows that month
// with showCalendar.
void askCalendarMonth(Console& console, std::string_view highlightDay);
// Writes the prompt at (row, 22) in 0 on 3 and reads a number after it until one lies in
// low..high (both included); asks again, without a message, on anything else. Returns it.
int askNumberInRange(Console& console, std::string_view prompt, int row, int low, int high);
