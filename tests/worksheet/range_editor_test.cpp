/*
 * Types scripted keys into editRanges and checks the range texts, the messages on row 25 and the
 * settings it stores. A finished run goes through several steps: digits are typed into the minimum
 * and maximum fields, Enter submits the ranges, a question may follow for multiplication or
 * division, the count of unique problems is shown, and a last Enter accepts it. Scripts must
 * supply keys for these steps in that order. Tests that stop halfway use runUntilScriptEnds and
 * look at the screen as it stands.
 */
#include "worksheet/range_editor.h"

#include "support/screen_test.h"
#include "ui/windows.h"
#include "worksheet/unique_count.h"

namespace {

// The one digit under the cursor has these colours, which is how the tests find the cursor.
// Messages that refuse a range use them too.
constexpr ColorPair kCursorCell{7, 4};
constexpr ColorPair kFieldCell{0, 3};

class RangeEditorTest : public ScreenTest {
  protected:
    // Runs the editor on fresh settings of the type and digit counts.
    RangeEditOutcome edit(std::string type, int topDigits, int typeOption, int bottomDigits) {
        // Starts from empty settings, so a second call in one test sees nothing stored by the
        // first. The result stays in format for the checks.
        format = WorksheetFormat{};
        format.problemType = std::move(type);
        format.topDigits = static_cast<std::int16_t>(topDigits);
        format.typeOption = static_cast<std::int16_t>(typeOption);
        format.bottomDigits = static_cast<std::int16_t>(bottomDigits);
        return editRanges(console, format);
    }
    void typeKeys(std::initializer_list<Key> script) {
        // Only queues the keys; the editor reads them when edit runs, so calls to type and
        // typeKeys must come in the order of the key strokes.
        for (const Key& key : script)
            terminal.press(key);
    }
    std::string row25() const { return textAt(25, 1, 80); }

    WorksheetFormat format;
};

const Key kUp = keys::extended(keys::Scan::Up);
const Key kDown = keys::extended(keys::Scan::Down);
const Key kLeft = keys::extended(keys::Scan::Left);
const Key kRight = keys::extended(keys::Scan::Right);
const Key kEnter = keys::ordinary(keys::kEnter);
const Key kEsc = keys::ordinary(keys::kEsc);

TEST_F(RangeEditorTest, DrawsTheRowsWithTheirTemplates) {
    runUntilScriptEnds([&] { edit("Subtraction", 2, 0, 2); });
    expectText(4, 28, "(Number ranges)");
    expectText(5, 35, "min   max");
    expectText(6, 24, " Top:      00 - 99");
    expectText(7, 24, " Bottom:   00 - 99");
    expectText(9, 25, "Unique:");
    EXPECT_EQ(colorsAt(6, 24), (ColorPair{1, 3}));
    // With two digits the minimum is at columns 35 and 36, the separator at 37 to 39 and the
    // maximum at 40 and 41.
    EXPECT_EQ(colorsAt(6, 35), kCursorCell);
    EXPECT_EQ(colorsAt(6, 36), kFieldCell);
    expectText(20, 28, "<\x1B\x19\x18\x1A> - move cursor");
    expectText(21, 28, "<0-9>  - modify numbers");
    EXPECT_EQ(row25(), blankRun(3) + "<Esc> - reselect number of digits" + blankRun(23) +
                           "<Enter> - finished" + blankRun(3));
    EXPECT_EQ(colorsAt(25, 1), (ColorPair{7, 1}));
}

TEST_F(RangeEditorTest, SubtractionBottomMinAtTopMaxIsNamedAndEnterRefused) {
    // Down reaches the bottom minimum and 99 makes it equal to the top maximum. Equal is already
    // refused, since the message asks for less.
    typeKeys({kDown, keys::ordinary('9'), keys::ordinary('9'), kEnter});
    runUntilScriptEnds([&] { edit("Subtraction", 2, 0, 2); });
    expectText(7, 35, "99 - 99");
    EXPECT_EQ(row25(), blankRun(9) +
                           "The bottom min must be less than the top max (please reselect)" +
                           blankRun(9));
    EXPECT_EQ(colorsAt(25, 1), kCursorCell);
    // Still editing: the cursor is on the bottom maximum and the count was never shown.
    EXPECT_EQ(colorsAt(7, 40), kCursorCell);
    // The key help is still there; a finished run blanks row 20.
    expectText(20, 28, "<");
    expectText(9, 34, blankRun(8));
}

TEST_F(RangeEditorTest, SubtractionRangesAreNarrowedSoTheTopCanCoverTheBottom) {
    // Four digits fill the whole row: 10 goes into the minimum, the cursor passes the separator,
    // 50 goes into the maximum, and the cursor wraps to the first digit, ready for Down.
    type("1050");
    typeKeys({kDown});
    type("2080");
    // The first Enter submits the ranges, the second accepts the count.
    typeKeys({kEnter, kEnter});
    ASSERT_EQ(edit("Subtraction", 2, 0, 2), RangeEditOutcome::Finished);
    // The top minimum rises from 10 to the bottom's 20, and the bottom maximum falls from 80 to
    // the top's 50. Index 1 is the top row and index 2 the bottom; index 0 stays 0.
    EXPECT_EQ(format.rangeMin, (std::array<std::int16_t, 4>{0, 20, 20, 20}));
    EXPECT_EQ(format.rangeMax, (std::array<std::int16_t, 4>{0, 50, 50, 50}));
    EXPECT_EQ(format.topDigits, 2);
    EXPECT_EQ(format.bottomDigits, 2);
    EXPECT_EQ(format.typeOption, 0);
    EXPECT_EQ(format.uniqueCount, 496);  // 31 + 30 + ... + 1 pairs with a non-negative answer
    expectText(9, 34, " 496     ");
    // The texts stay as typed; only the stored ranges were adjusted.
    expectText(6, 35, "10 - 50");
    expectText(7, 35, "20 - 80");
    EXPECT_EQ(colorsAt(6, 35), kFieldCell);
    expectText(20, 26, blankRun(40));
}

TEST_F(RangeEditorTest, DivisionMinimumsStartAtOneAndRefuseZero) {
    // Right goes to the last digit of the starting 01, and the 0 turns it into 00.
    typeKeys({kRight, keys::ordinary('0'), kEnter});
    runUntilScriptEnds([&] { edit("Division", 2, 0, 3); });
    expectText(6, 24, " Divisor:  00 - 99");
    expectText(7, 24, " Dividend: 001 - 999");
    EXPECT_EQ(row25(), blankRun(12) + "Zero cannot be used for the min number (please reselect)" +
                           blankRun(12));
    EXPECT_EQ(colorsAt(6, 36), kCursorCell);  // the cursor stays on the zero
    expectText(9, 34, blankRun(8));           // Enter was refused
}

TEST_F(RangeEditorTest, MinAboveMaxNamesTheRowCentredOnRow25) {
    // The 5 moves the cursor on to the maximum, where 3 gives 5 - 3. No Enter is queued, so the
    // message comes from typing alone.
    typeKeys({kDown, keys::ordinary('5'), keys::ordinary('3')});
    runUntilScriptEnds([&] { edit("Addition", 1, 1, 1); });
    expectText(7, 24, " Middle:   5 - 3");
    EXPECT_EQ(row25(), blankRun(11) + " Middle has the min greater than the max (please reselect)" +
                           blankRun(11));
    EXPECT_EQ(colorsAt(25, 80), kCursorCell);
    EXPECT_EQ(colorsAt(7, 39), kCursorCell);  // the cursor stays on the maximum
}

TEST_F(RangeEditorTest, CursorMovesOverTheSeparatorAndWraps) {
    struct Case {
        std::vector<Key> keys;
        int row, col;
    };
    const std::vector<Case> cases{
        {{kRight}, 6, 36},
        {{kRight, kRight}, 6, 40},         // over " - " to the first maximum digit
        {{kRight, kRight, kLeft}, 6, 36},  // and back to the last minimum digit
        {{kLeft}, 6, 41},                  // first minimum digit wraps to the last maximum
        {{kLeft, kRight}, 6, 35},          // last maximum digit wraps to the first minimum
        {{keys::ordinary('1')}, 6, 36},    // an accepted digit moves on
        {{kUp}, 7, 35},                    // rows wrap too
        {{kRight, kDown, kDown}, 6, 36},   // equal widths keep the column
    };
    for (const Case& c : cases) {
        // A terminal and console of its own for each case keep unread keys and old cursor colours
        // out of the next one.
        VirtualTerminal keysOnly;
        UniformRandom unused{1.0};
        Console screen{keysOnly, unused};
        for (const Key& key : c.keys)
            keysOnly.press(key);
        WorksheetFormat start{};
        start.problemType = "Subtraction";
        start.topDigits = start.bottomDigits = 2;
        // The editor is still waiting when the keys run out, so the script's end leaves the cursor
        // where the last key put it.
        EXPECT_THROW(editRanges(screen, start), ScriptEnded);
        const Cell& cell = screen.screen().at(c.row, c.col);
        EXPECT_EQ((ColorPair{cell.fg, cell.bg}), kCursorCell)
            << "after " << c.keys.size() << " keys, expected at " << c.row << "," << c.col;
    }
}

TEST_F(RangeEditorTest, UnequalWidthsSendUpAndDownToTheFirstDigit) {
    // Right puts the cursor on column 36. The rows differ in width, so Down goes to column 35
    // instead of keeping the column.
    typeKeys({kRight, kDown});
    runUntilScriptEnds([&] { edit("Addition", 3, 0, 2); });
    expectText(6, 24, " Top:      000 - 999");
    expectText(7, 24, " Bottom:   00 - 99");
    EXPECT_EQ(colorsAt(7, 35), kCursorCell);
    EXPECT_EQ(colorsAt(7, 36), kFieldCell);
}

TEST_F(RangeEditorTest, MultiplicationAsksTheTopDigitRuleOnlyWhenTheTopCanBeShorter) {
    // Top 01 - 99, bottom 01 - 99: the top may have fewer digits, so the question comes.
    type("01");
    // After 01 the cursor is on the first maximum digit, and Down keeps that column. Left steps
    // back to the last minimum digit, where 1 gives 01.
    typeKeys({kDown, kLeft});
    type("1");
    // Enter submits the ranges, A answers the question and the last Enter accepts the count.
    typeKeys({kEnter, keys::ordinary('A'), kEnter});
    ASSERT_EQ(edit("Multiplication", 2, 0, 2), RangeEditOutcome::Finished);
    expectText(13, 27, "# of Digits in Top");
    EXPECT_EQ(format.typeOption, 2);

    // Top 10 - 99, bottom 1 - 9: the top never has fewer digits, so no question.
    type("10");
    typeKeys({kDown});
    type("1");
    // No key is queued for a question. If one came, the second Enter would answer it and the
    // script would run out before the editor finished.
    typeKeys({kEnter, kEnter});
    ASSERT_EQ(edit("Multiplication", 2, 0, 1), RangeEditOutcome::Finished);
    EXPECT_EQ(format.typeOption, 0);
    EXPECT_EQ(format.uniqueCount, 90 * 9);
}

TEST_F(RangeEditorTest, MustBeAtLeastBottomRaisesTheTopMinimum) {
    type("05");
    // Two Lefts go back from the first maximum digit to the first minimum digit, so that both
    // digits of 50 can be typed.
    typeKeys({kDown, kLeft, kLeft});
    type("50");
    typeKeys({kEnter, keys::ordinary('M'), kEnter});
    ASSERT_EQ(edit("Multiplication", 2, 0, 2), RangeEditOutcome::Finished);
    EXPECT_EQ(format.typeOption, 1);
    // The rule concerns the number of digits: 05 rises to 10, the smallest number with two digits,
    // and not to the bottom minimum 50.
    EXPECT_EQ(format.rangeMin[1], 10);
    EXPECT_EQ(format.rangeMax[1], 99);
    EXPECT_EQ(format.rangeMin[2], 50);
    EXPECT_EQ(format.rangeMax[2], 99);
}

TEST_F(RangeEditorTest, DivisionTablesAreOfferedOnlyForSmallNumbers) {
    // Divisor 2 - 9, dividend 02 - 99: three answers, one row higher.
    type("2");
    // The rows differ in width, so Down lands on the first dividend digit; Right then goes to the
    // second, where 2 gives 02.
    typeKeys({kDown, kRight});
    type("2");
    typeKeys({kEnter, keys::ordinary('D'), kEnter});
    ASSERT_EQ(edit("Division", 1, 0, 2), RangeEditOutcome::Finished);
    expectText(15, 28, "Division tables");
    EXPECT_EQ(format.typeOption, 3);
    EXPECT_EQ(format.rangeMin, (std::array<std::int16_t, 4>{0, 2, 2, 2}));
    EXPECT_EQ(format.rangeMax, (std::array<std::int16_t, 4>{0, 9, 99, 99}));

    // Dividend up to 100: two answers, one row lower, and no third item.
    typeKeys({kDown, kRight, kRight, kRight});
    type("100");
    typeKeys({kEnter});
    runUntilScriptEnds([&] { edit("Division", 1, 0, 3); });
    expectText(13, 28, "Division Answers");
    expectText(14, 28, "Allow remainders");
    expectText(15, 28, "Integer only    ");
    // The frame closes right below the second answer, so there is no third.
    expectText(16, 26, "\xC0");
}

TEST_F(RangeEditorTest, EscLeavesForTheDigitCountsWithoutTouchingTheSettings) {
    typeKeys({keys::ordinary('5'), kEsc});
    EXPECT_EQ(edit("Addition", 2, 0, 2), RangeEditOutcome::ChooseDigitsAgain);
    // The typed 5 changed only the text on the screen; Esc stores no range.
    EXPECT_EQ(format.rangeMin, (std::array<std::int16_t, 4>{}));
    EXPECT_EQ(format.topDigits, 2);
    EXPECT_TRUE(console.screen().cursor.visible);
}

TEST_F(RangeEditorTest, ZeroProblemsAllowOnlyEscWhichKeepsTheTexts) {
    // Integer-only division, divisor 7, dividend 8 - 13: no multiple of 7.
    typeKeys({keys::ordinary('7'), keys::ordinary('7'), kDown});
    type("0813");
    typeKeys({kEnter, keys::ordinary('I'), kEnter, kEsc});
    runUntilScriptEnds([&] { edit("Division", 1, 0, 2); });
    expectText(6, 35, "7 - 7");
    expectText(7, 35, "08 - 13");
    expectText(9, 34, blankRun(8));  // a new pass
    EXPECT_EQ(colorsAt(6, 35), kCursorCell);
}

TEST_F(RangeEditorTest, ZeroProblemsMessageRefusesEnter) {
    typeKeys({keys::ordinary('7'), keys::ordinary('7'), kDown});
    // The multiples of 7 nearest to this range are 7 and 14, both just outside 8 to 13, so an
    // integer answer is impossible.
    type("0813");
    typeKeys({kEnter, keys::ordinary('I'), kEnter});
    runUntilScriptEnds([&] { edit("Division", 1, 0, 2); });
    expectText(9, 34, " 0     ");
    EXPECT_EQ(row25(), blankRun(3) + "<Esc> - reselect" + blankRun(13) +
                           "No unique problems - please select new ranges" + blankRun(3));
    EXPECT_EQ(colorsAt(25, 1), kCursorCell);
}

TEST_F(RangeEditorTest, LargeCountsShowAsMoreThan) {
    typeKeys({kEnter, keys::ordinary('I')});
    runUntilScriptEnds([&] { edit("Division", 1, 0, 3); });
    expectText(13, 28, "Division Answers");  // two answers at row 13: no tables for 3 digits
    // The count is shown only as above a limit, which is 300 for this division and 1000 for the
    // addition below.
    expectText(9, 34, " > 300");

    // Addition asks no question, so one Enter leads straight to the count. Two rows of 00 - 99
    // give far more than 1000 pairs.
    typeKeys({kEnter});
    runUntilScriptEnds([&] { edit("Addition", 2, 0, 2); });
    expectText(9, 34, " > 1000");
    EXPECT_EQ(row25(), blankRun(3) + "<Esc> - reselect ranges" + blankRun(33) +
                           "<Enter> - continue" + blankRun(3));
}

}  // namespace
