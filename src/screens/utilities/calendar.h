#pragma once

#include <string_view>

namespace sumcraft {

class Console;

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

}  // namespace sumcraft
