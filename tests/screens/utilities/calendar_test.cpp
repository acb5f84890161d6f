/*
 * Plays keys to the calendar window and its year and month questions and compares the cells they
 * draw. Tests that end the calendar with a leaving key check what remains on the screen; tests
 * that let the keys run out check a question or month while it waits. Day positions are worked out
 * from the weekday of the first and the day number, which ties the expected cells to the calendar
 * itself. Loops over several cases start each one with a fresh terminal, so that unread keys do
 * not reach the next case.
 */
#include "screens/utilities/calendar.h"

#include <string>
#include <vector>

#include "support/screen_test.h"

namespace sumcraft {

namespace {

constexpr ColorPair kBody{0, 7};
constexpr ColorPair kWindowText{0, 3};
constexpr ColorPair kDayText{1, 3};
// The day colours the other way round: foreground and background of kDayText change places.
constexpr ColorPair kToday{3, 1};
constexpr ColorPair kHintBar{7, 1};

// 15, 32 and 33 characters fill the 80 columns of row 25.
const std::string kCalendarBar =
    "   <Esc> - exit" + std::string(32, ' ') + "<S> - select new year or month   ";

class CalendarTest : public ScreenTest {
  protected:
    // Rows first..last, `width` cells from col, each without its trailing blanks.
    std::string trimmedRows(int first, int last, int col, int width) const {
        std::string joined;
        for (int row = first; row <= last; ++row) {
            std::string line = textAt(row, col, width);
            // For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
            // line is erased and an empty one stays in the result.
            line.erase(line.find_last_not_of(' ') + 1);
            joined += line;
            if (row < last)
                joined += '\n';
        }
        return joined;
    }
    // Row and column of a day's number in a month whose first day has the given weekday.
    static std::pair<int, int> dayPlace(int firstWeekday, int day) {
        // Weekdays count from Sunday as 0. The 31st of a month that begins on a Saturday has slot
        // 6 + 31 - 1 = 36, which is row 11 + 5 = 16 and column 23 + 5 * 1 = 28.
        const int slot = firstWeekday + day - 1;
        return {11 + slot / 7, 23 + 5 * (slot % 7)};
    }
    // Fills the screen with a mark, so that blanked cells can be told from untouched ones.
    void markScreen() {
        // Row 25 is left out, since the calendar writes its key bar there.
        for (int row = 1; row <= 24; ++row)
            console.writeAt(row, 1, std::string(80, 'X'), ColorPair{7, 0});
    }
    // Assigns to the existing object, which drops any keys that the last case left unread.
    void restart() { terminal = VirtualTerminal{}; }
};

TEST_F(CalendarTest, DrawsTheMonthInItsWindow) {
    markScreen();
    press(keys::kEsc);
    showCalendar(console, 2026, 8, " 21");
    // The blanked body: rows 3 to 22, columns 5 to 74.
    for (const auto& [row, col] : {std::pair{3, 5}, {3, 74}, {22, 5}, {22, 74}, {5, 10}}) {
        expectText(row, col, " ");
        EXPECT_EQ(colorsAt(row, col), kBody) << row << "," << col;
    }
    // These cells lie one row or column outside the body and must keep their marks.
    for (const auto& [row, col] : {std::pair{2, 5}, {3, 4}, {3, 75}, {23, 5}, {22, 75}})
        expectText(row, col, "X");
    // The window: frame rows 7 to 17, columns 20 to 58, shadow beyond.
    expectText(7, 20, "\xDA");
    expectText(7, 58, "\xBF");
    expectText(17, 20, "\xC0");
    expectText(17, 58, "\xD9");
    EXPECT_EQ(colorsAt(7, 20), (ColorPair{1, 3}));
    // The shadow reaches one row below and one column right of the corner at row 17, column 58.
    expectText(18, 59, "\xDB");
    // The title is centred in 35 columns: 11 letters with 12 blanks on both sides, so it starts on
    // column 22 + 12 = 34.
    expectText(8, 22, std::string(12, ' ') + "August 2026" + std::string(12, ' '));
    EXPECT_EQ(colorsAt(8, 34), kWindowText);
    expectText(9, 22, std::string(35, ' '));
    EXPECT_EQ(colorsAt(9, 56), kWindowText);
    EXPECT_EQ(colorsAt(10, 23), (ColorPair{4, 3}));
    // A Saturday first with 31 days fills six rows.
    EXPECT_EQ(trimmedRows(10, 16, 23, 35), std::string(R"(Su    M   Tu    W   Th    F   Sa
                               1
 2    3    4    5    6    7    8
 9   10   11   12   13   14   15
16   17   18   19   20   21   22
23   24   25   26   27   28   29
30   31)"));
    EXPECT_EQ(colorsAt(11, 53), kDayText);
    // Column 29 is the second digit of the 31. Column 32 has no number but keeps the colours of
    // the days.
    EXPECT_EQ(colorsAt(16, 29), kDayText);
    EXPECT_EQ(colorsAt(16, 32), kDayText);
    expectText(25, 1, kCalendarBar);
    EXPECT_EQ(colorsAt(25, 80), kHintBar);
    EXPECT_FALSE(console.screen().cursor.visible);
}

TEST_F(CalendarTest, KnownMonthsStartOnTheirWeekdayAndHaveTheirLength) {
    struct Case {
        int year, month;
        std::string_view title;
        int titleCol, firstWeekday, length;
    };
    // 1900 is divisible by 100 but not by 400 and has no 29 February, while 2000 has one. 1899 and
    // 2099 are the ends of the accepted range. The title column follows from the length: 14
    // letters leave 21 of 35 columns, 10 of them on the left, so September starts on 32.
    const Case cases[] = {
        {1899, 1, "January 1899", 33, 0, 31},   {1900, 2, "February 1900", 33, 4, 28},
        {2000, 2, "February 2000", 33, 2, 29},  {2096, 2, "February 2096", 33, 3, 29},
        {2099, 12, "December 2099", 33, 2, 31}, {2026, 3, "March 2026", 34, 0, 31},
        {2026, 5, "May 2026", 35, 5, 31},       {2026, 9, "September 2026", 32, 2, 30},
    };
    for (const auto& c : cases) {
        restart();
        press(keys::kEsc);
        showCalendar(console, c.year, c.month, " 0");
        SCOPED_TRACE(std::string(c.title));
        expectText(8, c.titleCol - 1, " " + std::string(c.title) + " ");
        // Day numbers are right-aligned in two cells, and the string starts one column before
        // them.
        expectText(11, 22 + 5 * c.firstWeekday, "  1   ");
        const auto [lastRow, lastCol] = dayPlace(c.firstWeekday, c.length);
        expectText(lastRow, lastCol, std::to_string(c.length) + "   ");
        // The place after the last day must be blank. In February 2000 a 30th would have slot 2 +
        // 30 - 1 = 31, which is row 15, column 38.
        const auto [nextRow, nextCol] = dayPlace(c.firstWeekday, c.length + 1);
        // Row 16 is the last of the six week rows; the frame follows below it.
        if (nextRow <= 16)
            expectText(nextRow, nextCol, "  ");
    }
}

TEST_F(CalendarTest, TheDayOfTheHighlightNumberIsHighlighted) {
    press(keys::kEsc);
    showCalendar(console, 2026, 3, " 7");
    // March 2026 begins on a Sunday: its 7th is the first Saturday.
    expectText(11, 53, " 7");
    // Both cells of the number are highlighted, the blank before the 7 included, and the cell
    // after it is not.
    for (const auto& [col, pair] : {std::pair{53, kToday}, {54, kToday}, {55, kDayText}})
        EXPECT_EQ(colorsAt(11, col), pair) << col;
    // These are the 1st, the 17th and the 29th. The 17 contains a 7 but is not highlighted.
    for (const auto& [row, col] : {std::pair{11, 23}, {13, 33}, {15, 23}})
        EXPECT_EQ(colorsAt(row, col), kDayText) << row << "," << col;

    // Another month chosen with S highlights its 7th too.
    restart();
    press('S');
    type("2026\r4\r");
    runUntilScriptEnds([&] { showCalendar(console, 2026, 3, " 7"); });
    // April 2026 begins on a Wednesday: its 7th is a Tuesday on the second row.
    expectText(8, 34, "April 2026");
    expectText(12, 33, " 7");
    for (const auto& [col, pair] : {std::pair{33, kToday}, {34, kToday}, {35, kDayText}})
        EXPECT_EQ(colorsAt(12, col), pair) << col;
    // The 1st, 14th, 21st and 6th: the Tuesdays below the 7th and the Monday beside it stay plain.
    for (const auto& [row, col] : {std::pair{11, 38}, {13, 33}, {14, 33}, {12, 28}})
        EXPECT_EQ(colorsAt(row, col), kDayText) << row << "," << col;
}

TEST_F(CalendarTest, EscEnterOrUpLeavesAndOtherKeysAreIgnored) {
    const std::vector<Key> ignored{keys::ordinary('x'),
                                   keys::ordinary('1'),
                                   keys::ordinary(' '),
                                   keys::extended(keys::Scan::Down),
                                   keys::extended(keys::Scan::Left),
                                   keys::extended(keys::Scan::F1),
                                   keys::extended(keys::Scan::PgUp)};
    for (const Key& leave : {keys::ordinary(keys::kEsc), keys::ordinary(keys::kEnter),
                             keys::extended(keys::Scan::Up)}) {
        restart();
        for (const Key& key : ignored)
            terminal.press(key);
        terminal.press(leave);
        showCalendar(console, 2026, 3, " 1");
        // A key that wrongly left the calendar would leave the rest of the script unread.
        EXPECT_EQ(terminal.keysLeft(), 0u) << keys::codeOf(leave);
        expectText(8, 34, "March 2026");
    }
}

TEST_F(CalendarTest, KeysTypedAheadAreDiscardedBeforeTheWait) {
    // This S is waiting before the calendar asks for a key. Were it not thrown away, it would open
    // the year question instead of leaving the month on show.
    terminal.pressAhead(keys::ordinary('S'));
    press(keys::kEsc);
    showCalendar(console, 2026, 3, " 1");
    EXPECT_EQ(terminal.keysLeft(), 0u);
    expectText(8, 34, "March 2026");
    expectText(25, 1, kCalendarBar);
}

TEST_F(CalendarTest, SelectClearsTheBarAndTheWindowAndAsksForTheYear) {
    press('s');
    runUntilScriptEnds([&] { showCalendar(console, 2026, 3, " 1"); });
    expectText(25, 1, std::string(80, ' '));
    EXPECT_EQ(colorsAt(25, 1), kHintBar);
    EXPECT_EQ(colorsAt(25, 80), kHintBar);
    expectText(7, 20, "\xDA");
    // The inside of the frame, columns 21 to 57, is blank except for the row of the question.
    for (const int row : {8, 9, 12, 16})
        expectText(row, 21, std::string(37, ' '));
    expectText(10, 21, " Year (1899 to 2099): " + std::string(15, ' '));
    EXPECT_EQ(colorsAt(10, 22), kWindowText);
    expectText(11, 21, std::string(37, ' '));
    const CursorState& cursor = console.screen().cursor;
    EXPECT_TRUE(cursor.visible);
    EXPECT_EQ(cursor.row, 10);
    // The question starts on column 22 and has 21 characters, its last blank included, so typing
    // begins on column 43.
    EXPECT_EQ(cursor.col, 43);
}

TEST_F(CalendarTest, TheMonthIsAskedOnTheNextRowAfterTheYear) {
    press('S');
    type("2000\r");
    runUntilScriptEnds([&] { showCalendar(console, 2026, 3, " 1"); });
    expectText(10, 22, "Year (1899 to 2099): 2000 ");
    expectText(11, 22, "Month (1 to 12): " + std::string(8, ' '));
    EXPECT_EQ(colorsAt(11, 22), kWindowText);
    EXPECT_EQ(colorsAt(11, 40), kWindowText);
    const CursorState& cursor = console.screen().cursor;
    EXPECT_TRUE(cursor.visible);
    EXPECT_EQ(cursor.row, 11);
    // 17 characters from column 22 on bring the answer to column 39.
    EXPECT_EQ(cursor.col, 39);
}

TEST_F(CalendarTest, OneEscLeavesHoweverManyMonthsWereChosen) {
    // Three months are chosen one after the other with S. If each choice opened a calendar inside
    // the last, one Esc would not be enough to return.
    type("S2000\r2\rs1899\r1\rS2099\r12\r");
    press(keys::kEsc);
    showCalendar(console, 2026, 3, " 1");
    EXPECT_EQ(terminal.keysLeft(), 0u);
    expectText(8, 33, "December 2099");
    expectText(25, 1, kCalendarBar);
}

TEST_F(CalendarTest, AskCalendarMonthShowsTheChosenMonthWithTheSameHighlight) {
    // No S comes first, since this entry point begins with the two questions.
    type("1900\r2\r");
    press(keys::kEsc);
    askCalendarMonth(console, " 5");
    EXPECT_EQ(terminal.keysLeft(), 0u);
    expectText(8, 33, "February 1900");
    // February 1900 begins on a Thursday and has 28 days.
    expectText(11, 43, " 1");
    expectText(15, 38, "28");
    expectText(15, 43, "  ");
    // The frame's right side is still in place beside the days.
    expectText(11, 58, "\xB3");
    expectText(12, 28, " 5");  // the 5th, a Monday
    EXPECT_EQ(colorsAt(12, 28), kToday);
}

TEST_F(CalendarTest, NumberAnswersInsideTheRangeAreTakenOthersAskedAgain) {
    struct Case {
        std::string_view typed;
        int result;  // 1950 when the answer is refused and 1950 is typed next
    };
    // Answers are rounded before the range is checked, and halves go to the even number: 1899.5
    // gives 1900, 2098.5 gives 2098, and 1898.6 is taken as 1899. Blanks are ignored, even inside
    // the number. 1e3 is a number but too small, while 2.01e3 is 2010.
    const Case cases[] = {
        {"1899", 1899},   {"2099", 2099},   {"1898", 1950},  {"2100", 1950},   {"2000.4", 2000},
        {"abc", 1950},    {"", 1950},       {"20 00", 2000}, {" 1987 ", 1987}, {"2098.5", 2098},
        {"1899.5", 1900}, {"1898.6", 1899}, {"99999", 1950}, {"-2000", 1950},  {"1e3", 1950},
        {"2x", 1950},     {"2.01e3", 2010}, {"32768", 1950},
    };
    for (const auto& c : cases) {
        restart();
        type(c.typed);
        // When the first answer is taken, 1950 stays unread; the restart clears it before the next
        // case.
        type("\r1950\r");
        EXPECT_EQ(askNumberInRange(console, "Year (1899 to 2099): ", 10, 1899, 2099), c.result)
            << '"' << c.typed << '"';
    }
}

TEST_F(CalendarTest, MonthAnswersOutsideOneToTwelveAreAskedAgain) {
    // The same rounding holds here: 12.5 becomes 12 and 0.6 becomes 1, both inside the range,
    // while 0, 13 and -1 lead to the 5 typed next.
    for (const auto& [typed, result] : std::vector<std::pair<std::string, int>>{
             {"0", 5}, {"13", 5}, {"1", 1}, {"12", 12}, {"12.5", 12}, {"0.6", 1}, {"-1", 5}}) {
        restart();
        type(typed + "\r5\r");
        EXPECT_EQ(askNumberInRange(console, "Month (1 to 12): ", 11, 1, 12), result) << typed;
    }
}

TEST_F(CalendarTest, ARefusedAnswerIsBlankedAndTheCursorWaitsAtTheFieldAgain) {
    type("abcdefgh\r");
    runUntilScriptEnds([&] { askNumberInRange(console, "Year (1899 to 2099): ", 10, 1899, 2099); });
    // The typed text was on the screen before it was refused.
    EXPECT_EQ(terminal.shownAtLastKey().text(10, 43, 8), "abcdefgh");
    expectText(10, 22, "Year (1899 to 2099): " + std::string(8, ' '));
    // The first cell of the question and the two ends of the eight cells that held the refused
    // text.
    for (const int col : {22, 43, 50})
        EXPECT_EQ(colorsAt(10, col), kWindowText) << col;
    const CursorState& cursor = console.screen().cursor;
    EXPECT_TRUE(cursor.visible);
    EXPECT_EQ(cursor.row, 10);
    EXPECT_EQ(cursor.col, 43);
}

}  // namespace

}  // namespace sumcraft
