#include "screens/utilities/calendar.h"

#include <array>
#include <string>

#include "base/key.h"
#include "base/number_text.h"
#include "model/calendar_dates.h"
#include "ui/console.h"
#include "ui/windows.h"

namespace sumcraft {

namespace {

// The years the calendar offers.
constexpr int kFirstYear = 1899;
constexpr int kLastYear = 2099;

// The calendar window and the places inside it.
constexpr int kWindowTop = 7, kWindowLeft = 20, kWindowWidth = 39, kWindowHeight = 10;
constexpr int kTitleRow = 8, kHeadingRow = 10, kFirstWeekRow = 11;
constexpr int kInnerCol = 22, kInnerBlanks = 35;
constexpr int kSundayCol = 23, kDayWidth = 5;
constexpr int kYearRow = 10, kMonthRow = 11;
constexpr int kPromptCol = 22, kFieldWidth = 8;

constexpr ColorPair kTitleText = colors::kWindowText;
constexpr ColorPair kWeekdayNames{4, 3};
constexpr ColorPair kDayText{1, 3};
constexpr ColorPair kTodayText{3, 1};
constexpr ColorPair kPromptText = colors::kWindowText;

constexpr std::string_view kWeekdayHeading = "Su    M   Tu    W   Th    F   Sa";

struct YearMonth {
    int year;
    int month;
};

// Typed text as a number the way the calendar reads it: blanks anywhere are ignored, text that
// does not start with a number reads as 0.
double typedValue(std::string_view text) {
    std::string digits;
    for (const char ch : text)
        if (ch != ' ')
            digits += ch;
    return leadingNumber(digits);
}

// A day number right-aligned in two columns.
std::string dayNumber(int day) {
    std::string text = std::to_string(day);
    if (text.size() < 2)
        text.insert(0, 1, ' ');
    return text;
}

void drawCalendarWindow(Console& console) {
    drawWindow(console, kWindowTop, kWindowLeft, kWindowWidth, kWindowHeight, colors::kWindowFrame);
}

void drawTitle(Console& console, int year, int month) {
    const std::string title =
        std::string(kMonthNames[static_cast<std::size_t>(month - 1)]) + " " + std::to_string(year);
    console.writeAt(kTitleRow, kInnerCol, blankRun(kInnerBlanks), kTitleText);
    console.writeAt(kTitleRow + 1, kInnerCol, blankRun(kInnerBlanks), kTitleText);
    const int titleCol = (kWindowWidth - static_cast<int>(title.size())) / 2 + kWindowLeft;
    console.writeAt(kTitleRow, titleCol, title, kTitleText);
}

void drawDays(Console& console, MonthStart start, std::string_view highlightDay) {
    const double today = typedValue(highlightDay);
    int weekday = start.firstWeekday;
    int row = kFirstWeekRow;
    for (int day = 1; day <= start.length; ++day) {
        const int col = kSundayCol + kDayWidth * weekday;
        console.writeAt(row, col, dayNumber(day), day == today ? kTodayText : kDayText);
        console.writeAt(row, col + 2, blankRun(kDayWidth - 2), kDayText);
        if (++weekday == 7) {
            weekday = 0;
            ++row;
        }
    }
}

void drawMonth(Console& console, int year, int month, std::string_view highlightDay) {
    clearArea(console, 3, 5, 19, 70, colors::kBody);
    drawCalendarWindow(console);
    writeHintBar(console, blankRun(3) + "<Esc> - exit" + blankRun(32) +
                              "<S> - select new year or month" + blankRun(3));
    drawTitle(console, year, month);
    console.writeAt(kHeadingRow, kSundayCol, kWeekdayHeading, kWeekdayNames);
    drawDays(console, monthStart(year, month), highlightDay);
}

// Waits for S (true) or for Esc, Enter or Up (false); other keys are ignored.
bool waitForSelect(Console& console) {
    console.flushKeys();
    for (;;) {
        const Key key = keys::upper(console.nextKey());
        if (keys::is(key, 'S'))
            return true;
        if (keys::is(key, keys::kEsc) || keys::is(key, keys::kEnter) ||
            keys::is(key, keys::Scan::Up))
            return false;
    }
}

YearMonth askYearAndMonth(Console& console) {
    console.setColors(colors::kBody);
    const int year =
        askNumberInRange(console, "Year (1899 to 2099): ", kYearRow, kFirstYear, kLastYear);
    const int month = askNumberInRange(console, "Month (1 to 12): ", kMonthRow, 1, 12);
    return {year, month};
}

}  // namespace

void showCalendar(Console& console, int year, int month, std::string_view highlightDay) {
    // A month chosen with S replaces the shown one in this loop rather than opening a calendar
    // inside this one, so browsing never deepens the stack and one Esc still leaves.
    for (;;) {
        drawMonth(console, year, month, highlightDay);
        if (!waitForSelect(console))
            return;
        writeHintBar(console, blankRun(80));
        drawCalendarWindow(console);
        const YearMonth chosen = askYearAndMonth(console);
        year = chosen.year;
        month = chosen.month;
    }
}

void askCalendarMonth(Console& console, std::string_view highlightDay) {
    const YearMonth chosen = askYearAndMonth(console);
    showCalendar(console, chosen.year, chosen.month, highlightDay);
}

int askNumberInRange(Console& console, std::string_view prompt, int row, int low, int high) {
    console.setColors(kPromptText);
    console.moveCursor(row, kPromptCol, true);
    console.write(prompt);
    const int fieldCol = kPromptCol + static_cast<int>(prompt.size());
    for (;;) {
        console.moveCursor(row, fieldCol);
        console.blanks(kFieldWidth);
        console.moveCursor(row, fieldCol, true);
        // Huge values are clamped far beyond any range asked here, so they count as out of it.
        const long value = roundHalfEven(
            typedValue(console.readLine("", true, static_cast<std::size_t>(kFieldWidth))));
        if (value >= low && value <= high)
            return static_cast<int>(value);
    }
}

}  // namespace sumcraft
