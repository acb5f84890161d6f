/*
 * Scripts the range editor key by key and checks the texts on screen, the position of the cursor
 * and the settings it leaves. A complete pass types over the minimum and maximum of each row,
 * presses Enter, answers the question the problem type calls for, if any, and accepts the count
 * with another Enter. A script that ends earlier makes the editor throw ScriptEnded, which freezes
 * the screen at that step for the checks. The tests first cover drawing, refusals and cursor
 * moves, then counting, and last the final adjustment of ranges and digit counts, where a new
 * console is built for each case.
 */
#include "screens/worksheet/range_editor.h"

#include <algorithm>

#include "model/unique_count.h"
#include "support/screen_test.h"
#include "ui/windows.h"

namespace sumcraft {

namespace {

// The editor shows its position by colouring one digit cell, so the tests find the cursor by
// comparing a cell with these two pairs.
constexpr ColorPair kCursorCell{7, 4};
constexpr ColorPair kFieldCell{0, 3};

class RangeEditorTest : public ScreenTest {
  protected:
    // Runs the editor on fresh settings of the type and digit counts.
    RangeEditOutcome edit(ProblemType type, int topDigits, int typeOption, int bottomDigits) {
        // Reset on each call, so that a test calling edit twice carries no ranges or options over
        // from its first run.
        format = WorksheetFormat{};
        format.problemType = type;
        format.topDigits = static_cast<std::int16_t>(topDigits);
        format.typeOption = static_cast<std::int16_t>(typeOption);
        format.bottomDigits = static_cast<std::int16_t>(bottomDigits);
        return editRanges(console, format);
    }
    // For keys that are not plain text. They join the same queue as type(), so calls to the two
    // can alternate and the keys are read in the order written.
    void typeKeys(std::initializer_list<Key> script) {
        for (const Key& key : script)
            terminal.press(key);
    }
    std::string row25() const { return textAt(25, 1, 80); }

    // A member and not a local of edit, so its fields can still be read when the editor ends by an
    // exception.
    WorksheetFormat format;
};

const Key kUp = keys::extended(keys::Scan::Up);
const Key kDown = keys::extended(keys::Scan::Down);
const Key kLeft = keys::extended(keys::Scan::Left);
const Key kRight = keys::extended(keys::Scan::Right);
const Key kEnter = keys::ordinary(keys::kEnter);
const Key kEsc = keys::ordinary(keys::kEsc);

TEST_F(RangeEditorTest, DrawsTheRowsWithTheirTemplates) {
    // With no key queued, the editor stops at its first read and leaves the untouched templates on
    // screen.
    runUntilScriptEnds([&] { edit(ProblemType::Subtraction, 2, 0, 2); });
    expectText(4, 28, "(Number ranges)");
    expectText(5, 35, "min   max");
    expectText(6, 24, " Top:      00 - 99");
    expectText(7, 24, " Bottom:   00 - 99");
    expectText(9, 25, "Unique:");
    EXPECT_EQ(colorsAt(6, 24), (ColorPair{1, 3}));
    // With two digits the minimum takes columns 35 and 36, the separator 37 to 39 and the maximum
    // 40 and 41. The cursor starts on the first digit of the top minimum.
    EXPECT_EQ(colorsAt(6, 35), kCursorCell);
    EXPECT_EQ(colorsAt(6, 36), kFieldCell);
    expectText(20, 28, "<\x1B\x19\x18\x1A> - move cursor");
    expectText(21, 28, "<0-9>  - modify numbers");
    EXPECT_EQ(row25(), blankRun(3) + "<Esc> - reselect number of digits" + blankRun(23) +
                           "<Enter> - finished" + blankRun(3));
    EXPECT_EQ(colorsAt(25, 1), (ColorPair{7, 1}));
}

TEST_F(RangeEditorTest, SubtractionBottomMinAtTopMaxIsNamedAndEnterRefused) {
    // Down goes to the bottom minimum and the two nines make it 99. The top maximum is still 99,
    // and 99 is not less than 99, so equality is already refused.
    typeKeys({kDown, keys::ordinary('9'), keys::ordinary('9'), kEnter});
    runUntilScriptEnds([&] { edit(ProblemType::Subtraction, 2, 0, 2); });
    expectText(7, 35, "99 - 99");
    EXPECT_EQ(row25(), blankRun(9) +
                           "The bottom min must be less than the top max (please reselect)" +
                           blankRun(9));
    EXPECT_EQ(colorsAt(25, 1), kCursorCell);
    // Still editing: the cursor is on the bottom maximum and the count was never shown.
    EXPECT_EQ(colorsAt(7, 40), kCursorCell);
    expectText(20, 28, "<");
    expectText(9, 34, blankRun(8));
}

TEST_F(RangeEditorTest, SubtractionRangesAreNarrowedSoTheTopCanCoverTheBottom) {
    // Four digits fill a whole row: after 10 the cursor jumps the separator, and after 50 it wraps
    // to the first digit. Down therefore arrives on the first digit of the bottom row, ready for
    // 2080.
    type("1050");
    typeKeys({kDown});
    type("2080");
    typeKeys({kEnter, keys::ordinary('A'), kEnter});
    ASSERT_EQ(edit(ProblemType::Subtraction, 2, 0, 2), RangeEditOutcome::Finished);
    // No top below 20 can cover a bottom of at least 20, and no bottom above 50 fits under a top
    // of at most 50, so 10 - 50 and 20 - 80 both become 20 - 50. Slot 1 is the top and slot 2 the
    // bottom; slot 3 repeats slot 2 when there are two numbers.
    EXPECT_EQ(format.rangeMin, (std::array<std::int16_t, 4>{0, 20, 20, 20}));
    EXPECT_EQ(format.rangeMax, (std::array<std::int16_t, 4>{0, 50, 50, 50}));
    EXPECT_EQ(format.topDigits, 2);
    EXPECT_EQ(format.bottomDigits, 2);
    EXPECT_EQ(format.typeOption, 0);
    // Top 20 allows one bottom, 21 allows two, and so on up to 31 for top 50: 31 * 32 / 2 = 496.
    EXPECT_EQ(format.uniqueCount, 496);  // 31 + 30 + ... + 1 pairs with a non-negative answer
    expectText(9, 34, " 496     ");
    // The texts stay as typed; only the stored ranges were adjusted.
    expectText(6, 35, "10 - 50");
    expectText(7, 35, "20 - 80");
    EXPECT_EQ(colorsAt(6, 35), kFieldCell);
    expectText(20, 26, blankRun(40));
}

TEST_F(RangeEditorTest, DivisionDividendMaxAtTheDivisorMinIsNamedAndEnterRefused) {
    // The dividend is the lower row. Its minimum is 1 from the start, so Right and "1" give 1 - 1.
    // The divisor minimum is 1 as well, and a dividend maximum of 1 is not greater than that.
    typeKeys({kDown, kRight, keys::ordinary('1'), kEnter});
    runUntilScriptEnds([&] { edit(ProblemType::Division, 1, 0, 1); });
    expectText(7, 35, "1 - 1");
    // The message is 71 characters long; of the 9 blanks left on the row, the odd one goes to the
    // left.
    EXPECT_EQ(row25(),
              blankRun(5) +
                  "The dividend max must be greater than the divisor min (please reselect)" +
                  blankRun(4));
    EXPECT_EQ(colorsAt(25, 80), kCursorCell);
    EXPECT_EQ(colorsAt(7, 35), kCursorCell);  // the accepted digit moved the cursor on
    expectText(20, 28, "<");                  // still editing
    expectText(9, 34, blankRun(8));
}

TEST_F(RangeEditorTest, DivisionMinimumsStartAtOneAndRefuseZero) {
    // The minimum starts as 01, so a zero over its second digit makes it 00. The refusal holds the
    // cursor there, where an accepted digit would have moved it on to column 40.
    typeKeys({kRight, keys::ordinary('0'), kEnter});
    runUntilScriptEnds([&] { edit(ProblemType::Division, 2, 0, 3); });
    expectText(6, 24, " Divisor:  00 - 99");
    expectText(7, 24, " Dividend: 001 - 999");
    EXPECT_EQ(row25(), blankRun(12) + "Zero cannot be used for the min number (please reselect)" +
                           blankRun(12));
    EXPECT_EQ(colorsAt(6, 36), kCursorCell);  // the cursor stays on the zero
    expectText(9, 34, blankRun(8));           // Enter was refused
}

TEST_F(RangeEditorTest, MinAboveMaxNamesTheRowCentredOnRow25) {
    // A type option of 1 gives the addition a middle row of one digit. The 5 is accepted and moves
    // the cursor over the separator to the maximum; the 3 then makes the range 5 - 3.
    typeKeys({kDown, keys::ordinary('5'), keys::ordinary('3')});
    runUntilScriptEnds([&] { edit(ProblemType::Addition, 1, 1, 1); });
    expectText(7, 24, " Middle:   5 - 3");
    // The blank in front of "Middle" belongs to the message, which is centred as 58 characters
    // with 11 blanks on either side.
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
    // Both rows have two digits, so the cursor can stand on columns 35, 36, 40 and 41 only. Each
    // case gives the keys and the cell where the cursor must rest.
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
        VirtualTerminal keysOnly;
        UniformRandom unused{1.0};
        Console screen{keysOnly, unused};
        for (const Key& key : c.keys)
            keysOnly.press(key);
        WorksheetFormat start{};
        start.problemType = ProblemType::Subtraction;
        start.topDigits = start.bottomDigits = 2;
        // The editor is still waiting for a key when the script runs out, so the exception is the
        // expected end and the cursor cell is left as last drawn.
        EXPECT_THROW(editRanges(screen, start), ScriptEnded);
        const Cell& cell = screen.screen().at(c.row, c.col);
        EXPECT_EQ((ColorPair{cell.fg, cell.bg}), kCursorCell)
            << "after " << c.keys.size() << " keys, expected at " << c.row << "," << c.col;
    }
}

TEST_F(RangeEditorTest, UnequalWidthsSendUpAndDownToTheFirstDigit) {
    // Right puts the cursor on column 36, which is a digit in both rows, yet Down still goes to
    // column 35: with unequal widths the column is not kept even where it would fit.
    typeKeys({kRight, kDown});
    runUntilScriptEnds([&] { edit(ProblemType::Addition, 3, 0, 2); });
    expectText(6, 24, " Top:      000 - 999");
    expectText(7, 24, " Bottom:   00 - 99");
    EXPECT_EQ(colorsAt(7, 35), kCursorCell);
    EXPECT_EQ(colorsAt(7, 36), kFieldCell);
}

TEST_F(RangeEditorTest, MultiplicationAsksTheTopDigitRuleOnlyWhenTheTopCanBeShorter) {
    // Top 01 - 99, bottom 01 - 99: the top may have fewer digits, so the question comes.
    type("01");
    // After "01" the cursor is on the first maximum digit. Down keeps that column because the
    // widths are equal, and Left steps back over the separator to the last minimum digit, so "1"
    // turns 00 into 01.
    typeKeys({kDown, kLeft});
    type("1");
    typeKeys({kEnter, keys::ordinary('A'), kEnter});
    ASSERT_EQ(edit(ProblemType::Multiplication, 2, 0, 2), RangeEditOutcome::Finished);
    expectText(13, 27, "# of Digits in Top");
    EXPECT_EQ(format.typeOption, 2);

    // Top 10 - 99, bottom 1 - 9: the top never has fewer digits, so no question.
    type("10");
    typeKeys({kDown});
    type("1");
    // One Enter ends the ranges and the next accepts the count. No letter stands between them, as
    // a multiplication gets no regrouping question and here no digit question either.
    typeKeys({kEnter, kEnter});
    ASSERT_EQ(edit(ProblemType::Multiplication, 2, 0, 1), RangeEditOutcome::Finished);
    EXPECT_EQ(format.typeOption, 0);
    // 90 tops from 10 to 99, each with 9 bottoms.
    EXPECT_EQ(format.uniqueCount, 90 * 9);
}

TEST_F(RangeEditorTest, MustBeAtLeastBottomRaisesTheTopMinimum) {
    type("05");
    typeKeys({kDown, kLeft, kLeft});
    type("50");
    typeKeys({kEnter, keys::ordinary('M'), kEnter});
    ASSERT_EQ(edit(ProblemType::Multiplication, 2, 0, 2), RangeEditOutcome::Finished);
    EXPECT_EQ(format.typeOption, 1);
    // The rule compares digit counts, not values. The bottom minimum 50 has two digits, so the top
    // minimum 05 rises to 10, the smallest number with two digits, and not to 50.
    EXPECT_EQ(format.rangeMin[1], 10);
    EXPECT_EQ(format.rangeMax[1], 99);
    EXPECT_EQ(format.rangeMin[2], 50);
    EXPECT_EQ(format.rangeMax[2], 99);
}

TEST_F(RangeEditorTest, DivisionTablesAreOfferedOnlyForSmallNumbers) {
    // Divisor 2 - 9, dividend 02 - 99: three answers, one row higher.
    type("2");
    // The rows differ in width, so Down goes to the first digit of the dividend minimum; Right
    // then reaches its second digit, and "2" makes it 02.
    typeKeys({kDown, kRight});
    type("2");
    typeKeys({kEnter, keys::ordinary('D'), kEnter});
    ASSERT_EQ(edit(ProblemType::Division, 1, 0, 2), RangeEditOutcome::Finished);
    expectText(15, 28, "Division tables");
    EXPECT_EQ(format.typeOption, 3);
    EXPECT_EQ(format.rangeMin, (std::array<std::int16_t, 4>{0, 2, 2, 2}));
    EXPECT_EQ(format.rangeMax, (std::array<std::int16_t, 4>{0, 9, 99, 99}));

    // Dividend up to 100: two answers, one row lower, and no third item.
    typeKeys({kDown, kRight, kRight, kRight});
    type("100");
    typeKeys({kEnter});
    runUntilScriptEnds([&] { edit(ProblemType::Division, 1, 0, 3); });
    expectText(13, 28, "Division Answers");
    expectText(14, 28, "Allow remainders");
    expectText(15, 28, "Integer only    ");
    expectText(16, 26, "\xC0");
}

// Keeps every screen sent to the terminal, so a test sees what showed while the program worked.
class RecordingTerminal final : public Terminal {
  public:
    // Stores a copy before passing the screen on, because later drawing changes the console's
    // screen and would overwrite what was shown at this moment. Keys and time come from the inner
    // VirtualTerminal, so scripts work as usual.
    void show(const Screen& screen) override {
        shows.push_back(screen);
        keys.show(screen);
    }
    Key readKey(int timeoutMs) override { return keys.readKey(timeoutMs); }
    void discardTypeAhead() override { keys.discardTypeAhead(); }
    LocalTime now() override { return keys.now(); }

    VirtualTerminal keys;
    std::vector<Screen> shows;
};

TEST(RangeEditorCount, PleaseWaitShowsWhileTheProblemsAreCounted) {
    RecordingTerminal terminal;
    UniformRandom unused{1.0};
    Console console{terminal, unused};
    terminal.keys.press(kEnter);
    terminal.keys.press(keys::ordinary('A'));
    WorksheetFormat settings;
    settings.problemType = ProblemType::Addition;
    // Four digits in each row allow 10000 * 10000 pairs, far more than the display counts out.
    settings.topDigits = settings.bottomDigits = 4;
    EXPECT_THROW(editRanges(console, settings), ScriptEnded);
    const std::string pleaseWait =
        blankRun(12) + "PLEASE WAIT - calculating the number of unique problems" + blankRun(13);
    // The waiting message is replaced once the count is known, so the final screen cannot prove it
    // was shown; the recorded screens are searched instead.
    const auto waiting =
        std::find_if(terminal.shows.begin(), terminal.shows.end(),
                     [&](const Screen& s) { return s.text(25, 1, 80) == pleaseWait; });
    // Must be an ASSERT: the lines below dereference the iterator, which is not allowed when the
    // search ended without a match.
    ASSERT_NE(waiting, terminal.shows.end());
    const Cell& first = waiting->at(25, 1);
    EXPECT_EQ((ColorPair{first.fg, first.bg}), (ColorPair{1, 3}));
    EXPECT_EQ(waiting->text(9, 25, 17), "Unique:  " + blankRun(8));  // no count yet
    EXPECT_EQ(console.screen().text(9, 34, 7), " > 1000");
}

TEST_F(RangeEditorTest, EscLeavesForTheDigitCountsWithoutTouchingTheSettings) {
    // The 5 changes the minimum on screen to 50. Esc leaves without storing it, so the ranges keep
    // their initial zeros.
    typeKeys({keys::ordinary('5'), kEsc});
    EXPECT_EQ(edit(ProblemType::Addition, 2, 0, 2), RangeEditOutcome::ChooseDigitsAgain);
    EXPECT_EQ(format.rangeMin, (std::array<std::int16_t, 4>{}));
    EXPECT_EQ(format.topDigits, 2);
    EXPECT_TRUE(console.screen().cursor.visible);
}

TEST_F(RangeEditorTest, ZeroProblemsAllowOnlyEscWhichKeepsTheTexts) {
    // Integer-only division, divisor 7, dividend 8 - 13: no multiple of 7.
    typeKeys({keys::ordinary('7'), keys::ordinary('7'), kDown});
    type("0813");
    // The second Enter comes while the count is 0 and must do nothing. Had it been accepted, the
    // editor would have returned Finished and never read the Esc, which starts the new pass
    // checked below.
    typeKeys({kEnter, keys::ordinary('I'), kEnter, kEsc});
    runUntilScriptEnds([&] { edit(ProblemType::Division, 1, 0, 2); });
    expectText(6, 35, "7 - 7");
    expectText(7, 35, "08 - 13");
    expectText(9, 34, blankRun(8));  // a new pass
    EXPECT_EQ(colorsAt(6, 35), kCursorCell);
    for (int row = 12; row <= 17; ++row)
        expectText(row, 25, blankRun(24));  // without the answers list of the last pass
}

TEST_F(RangeEditorTest, ZeroProblemsMessageRefusesEnter) {
    typeKeys({keys::ordinary('7'), keys::ordinary('7'), kDown});
    type("0813");
    // The same keys as in the test above but without the Esc, so the zero count and its message
    // are still on screen.
    typeKeys({kEnter, keys::ordinary('I'), kEnter});
    runUntilScriptEnds([&] { edit(ProblemType::Division, 1, 0, 2); });
    expectText(9, 34, " 0     ");
    EXPECT_EQ(row25(), blankRun(3) + "<Esc> - reselect" + blankRun(13) +
                           "No unique problems - please select new ranges" + blankRun(3));
    EXPECT_EQ(colorsAt(25, 1), kCursorCell);
}

TEST_F(RangeEditorTest, LargeCountsShowAsMoreThan) {
    // The ranges stay at 1 - 9 and 001 - 999. Divisor 1 alone divides all 999 dividends, which is
    // already more than the 300 shown.
    typeKeys({kEnter, keys::ordinary('I')});
    runUntilScriptEnds([&] { edit(ProblemType::Division, 1, 0, 3); });
    expectText(13, 28, "Division Answers");  // two answers at row 13: no tables for 3 digits
    expectText(9, 34, " > 300");

    // An addition goes further than a division before it gives up the exact number: 100 * 100
    // pairs are shown as more than 1000, not 300.
    typeKeys({kEnter, keys::ordinary('A')});
    runUntilScriptEnds([&] { edit(ProblemType::Addition, 2, 0, 2); });
    expectText(9, 34, " > 1000");
    EXPECT_EQ(row25(), blankRun(3) + "<Esc> - reselect ranges" + blankRun(33) +
                           "<Enter> - continue" + blankRun(3));
}

TEST(RangeEditorRegrouping, AdditionsAndSubtractionsAskItAndCountOnlyWhatKeepsIt) {
    struct Case {
        std::string_view what;
        ProblemType type;
        int top, option, bottom;
        char answer;  // the hot letter typed at the question
        Regrouping chosen;
        std::string count;
    };
    // One-digit numbers: 55 of 100 sums carry nothing, 45 carry; 220 of 1000 three-number sums
    // carry nothing; 55 subtractions of one digit, none of which borrows.
    const std::vector<Case> cases{
        {"two-number addition, none", ProblemType::Addition, 1, 0, 1, 'N', Regrouping::None,
         " 55     "},
        {"two-number addition, every problem", ProblemType::Addition, 1, 0, 1, 'E',
         Regrouping::EveryProblem, " 45     "},
        {"two-number addition, any", ProblemType::Addition, 1, 0, 1, 'A', Regrouping::Any,
         " 100     "},
        {"three-number addition, none", ProblemType::Addition, 1, 1, 1, 'N', Regrouping::None,
         " 220     "},
        {"subtraction, none", ProblemType::Subtraction, 1, 0, 1, 'n', Regrouping::None, " 55     "},
    };
    for (const Case& c : cases) {
        VirtualTerminal terminal;
        UniformRandom random{1.0};
        Console console{terminal, random};
        terminal.press(kEnter);
        terminal.press(keys::ordinary(c.answer));
        WorksheetFormat settings;
        settings.problemType = c.type;
        settings.topDigits = static_cast<std::int16_t>(c.top);
        settings.typeOption = static_cast<std::int16_t>(c.option);
        settings.bottomDigits = static_cast<std::int16_t>(c.bottom);
        // Each case runs twice. This first run lacks the Enter that accepts the count, so the
        // question and the count can be read from the screen; the run below repeats the same
        // answers and finishes, so that the settings can be checked.
        EXPECT_THROW(editRanges(console, settings), ScriptEnded);  // waiting at the count
        EXPECT_EQ(console.screen().text(12, 28, 10), "Regrouping") << c.what;
        EXPECT_EQ(console.screen().text(9, 34, static_cast<int>(c.count.size())), c.count)
            << c.what;

        terminal.press(kEnter);
        terminal.press(keys::ordinary(c.answer));
        terminal.press(kEnter);
        ASSERT_EQ(editRanges(console, settings), RangeEditOutcome::Finished) << c.what;
        EXPECT_EQ(settings.regrouping, c.chosen) << c.what;
        // std::stoi skips the leading blank and stops at the blanks behind the digits, so the
        // screen text also serves as the expected number.
        EXPECT_EQ(settings.uniqueCount, std::stoi(c.count)) << c.what;
    }
}

TEST_F(RangeEditorTest, OtherTypesAreNotAskedTheRegrouping) {
    typeKeys({kEnter, keys::ordinary('A')});
    runUntilScriptEnds([&] { edit(ProblemType::Division, 1, 0, 1); });
    expectText(12, 28, "Division Answers");
    // 45 matches the pairs in which the dividend is not smaller than the divisor: nine dividends
    // for divisor 1, eight for 2, down to one for 9.
    expectText(9, 34, " 45 ");
    typeKeys({kDown, keys::ordinary('1'), kEnter});  // top 0 - 9, bottom 1 - 9
    runUntilScriptEnds([&] { edit(ProblemType::Multiplication, 1, 0, 1); });
    // The rows where a question would appear stay blank. The digit question is left out too, since
    // 0 - 9 over 1 - 9 has one digit on both sides. The count is 10 * 9 = 90.
    for (int row = 12; row <= 17; ++row)
        expectText(row, 25, blankRun(24));
    expectText(9, 34, " 90 ");
    EXPECT_EQ(format.regrouping, Regrouping::Any);
}

TEST_F(RangeEditorTest, NoProblemKeepingTheChoiceIsNamedAndEscGoesBackToTheRanges) {
    // One-digit subtractions never borrow.
    typeKeys({kEnter, keys::ordinary('E'), kEnter});
    runUntilScriptEnds([&] { edit(ProblemType::Subtraction, 1, 0, 1); });
    expectText(9, 34, " 0     ");
    EXPECT_EQ(row25(), blankRun(3) + "<Esc> - reselect" + blankRun(12) +
                           "No problem regroups - please select new ranges" + blankRun(3));
    EXPECT_EQ(colorsAt(25, 1), kCursorCell);

    // 9 over 1 - 9 always carries. Esc leaves the texts for the next pass, which asks again
    // from the first item.
    typeKeys({keys::ordinary('9'), kDown, kLeft, keys::ordinary('1'), kEnter, keys::ordinary('N'),
              kEsc, kEnter});
    runUntilScriptEnds([&] { edit(ProblemType::Addition, 1, 0, 1); });
    expectText(6, 35, "9 - 9");
    expectText(7, 35, "1 - 9");
    expectText(9, 34, blankRun(8));  // no count yet
    expectText(12, 28, "Regrouping");
    EXPECT_EQ(colorsAt(13, 28), kCursorCell);
    EXPECT_EQ(colorsAt(14, 28), kFieldCell);

    // The same ranges and answer, but without the Esc, so the message that names the reason stays
    // on row 25.
    typeKeys({keys::ordinary('9'), kDown, kLeft, keys::ordinary('1'), kEnter, keys::ordinary('N')});
    runUntilScriptEnds([&] { edit(ProblemType::Addition, 1, 0, 1); });
    EXPECT_EQ(row25(), blankRun(3) + "<Esc> - reselect" + blankRun(9) +
                           "Every problem regroups - please select new ranges" + blankRun(3));
}

// The settings a finished entry leaves, and the keys that lead there from the templates.
struct FinishedCase {
    std::string_view what;
    ProblemType type;
    // The field widths the editor starts with; the digit counts further down are those expected
    // afterwards.
    int top, option, bottom;
    std::vector<Key> keys;
    // Indexed by number slot: 1 is the top row, 2 the next row, and 3 the bottom of a three-number
    // addition or a copy of slot 2. Slot 0 stays 0.
    std::array<std::int16_t, 4> low, high;
    int topDigits, typeOption, bottomDigits;
};

// Runs the editor in a context of its own; the outcome and the settings it left.
struct FreshEdit {
    // The whole edit runs inside the constructor. If the keys run out before the editor is
    // finished, ScriptEnded leaves the constructor and the test fails, so outcome is never read
    // unset.
    explicit FreshEdit(const FinishedCase& c) {
        for (const Key& key : c.keys)
            terminal.press(key);
        settings.problemType = c.type;
        settings.topDigits = static_cast<std::int16_t>(c.top);
        settings.typeOption = static_cast<std::int16_t>(c.option);
        settings.bottomDigits = static_cast<std::int16_t>(c.bottom);
        outcome = editRanges(console, settings);
    }
    // The order of these members matters: the console is built from the terminal and the random
    // source, so both must be declared before it.
    VirtualTerminal terminal;
    UniformRandom random{1.0};
    Console console{terminal, random};
    WorksheetFormat settings;
    RangeEditOutcome outcome;
};

TEST(RangeEditorFinish, AdjustsTheRangesAndTakesTheDigitCountsOfTheMaximums) {
    const Key zero = keys::ordinary('0'), one = keys::ordinary('1'), five = keys::ordinary('5');
    const Key any = keys::ordinary('A');  // the regrouping of an addition
    // In the division, 05 - 99 and 01 - 50 both end as 5 - 50. In the multiplication, the top 1 -
    // 9 has one digit, so the bottom 01 - 99 is cut to 9. In the three-number addition, the zeros
    // are typed over the first digit of a maximum, turning 999 into 099 and 99 into 09. There the
    // type option is the middle row's digit count, so it falls from 3 to 2.
    const std::vector<FinishedCase> cases{
        {"division: the dividend min rises to the divisor min, the divisor max falls to the "
         "dividend max; no tables for two-digit divisors",
         ProblemType::Division,
         2,
         0,
         2,
         {zero, five, kDown, five, zero, kEnter, keys::ordinary('I'), kEnter},
         {0, 5, 5, 5},
         {0, 50, 50, 50},
         2,
         2,
         2},
        {"multiplication, must be >= bottom: the bottom max falls to the top's digit count",
         ProblemType::Multiplication,
         1,
         0,
         2,
         {one, kDown, zero, one, kEnter, keys::ordinary('M'), kEnter},
         {0, 1, 1, 1},
         {0, 9, 9, 9},
         1,
         1,
         1},
        {"three-number addition: 099 and 09 give 2 and 1 digits; slot 3 keeps the bottom",
         ProblemType::Addition,
         1,
         3,
         2,
         {kDown, kRight, kRight, kRight, zero, kDown, kRight, kRight, zero, kEnter, any, kEnter},
         {0, 0, 0, 0},
         {0, 9, 99, 9},
         1,
         2,
         1},
        {"two-number addition: a top max lowered to 099 has 2 digits; slot 3 copies slot 2",
         ProblemType::Addition,
         3,
         0,
         3,
         {kRight, kRight, kRight, zero, kEnter, any, kEnter},
         {0, 0, 0, 0},
         {0, 99, 999, 999},
         2,
         0,
         3},
    };
    // ASSERT_EQ comes first, because the ranges and digit counts mean nothing unless the entry was
    // finished.
    for (const FinishedCase& c : cases) {
        const FreshEdit run(c);
        ASSERT_EQ(run.outcome, RangeEditOutcome::Finished) << c.what;
        EXPECT_EQ(run.settings.rangeMin, c.low) << c.what;
        EXPECT_EQ(run.settings.rangeMax, c.high) << c.what;
        EXPECT_EQ(run.settings.topDigits, c.topDigits) << c.what;
        EXPECT_EQ(run.settings.typeOption, c.typeOption) << c.what;
        EXPECT_EQ(run.settings.bottomDigits, c.bottomDigits) << c.what;
        EXPECT_TRUE(run.console.screen().cursor.visible) << c.what;
    }
}

TEST(RangeEditorFinish, TopDigitQuestionOnlyWhenTheTopMayHaveFewerDigits) {
    struct Case {
        std::string_view what;
        int top, bottom;
        std::vector<Key> keys;  // from the templates to the ranges; Enter, "A", Enter follow
        bool asked;
    };
    const Key zero = keys::ordinary('0'), one = keys::ordinary('1'), five = keys::ordinary('5');
    // The question is worth asking only if the ranges leave the choice open. A top of 1 - 9 can
    // never match a bottom of 10 - 99, and 100 - 999 can never fall short of 1 - 99, so neither
    // asks.
    const std::vector<Case> cases{
        {"top 1 - 9, bottom 10 - 99: the top is always shorter", 1, 2, {one, kDown, one}, false},
        {"top 5 - 9, bottom 1 - 99: either may be longer", 1, 2, {five, kDown, kRight, one}, true},
        {"top 100 - 999, bottom 1 - 99: the top is never shorter",
         3,
         2,
         {one, kDown, kRight, one},
         false},
        {"top 10 - 999, bottom 1 - 999", 3, 3, {zero, one, kDown, one}, true},
    };
    for (const Case& c : cases) {
        // The expected fields stay empty or zero, since FreshEdit reads only the type, the widths
        // and the keys.
        FinishedCase start{
            c.what, ProblemType::Multiplication, c.top, 0, c.bottom, c.keys, {}, {}, 0, 0, 0};
        // One ending serves both outcomes: "A" answers the question if it comes, and otherwise
        // falls on the count, which waits for the last Enter.
        start.keys.insert(start.keys.end(), {kEnter, keys::ordinary('A'), kEnter});
        const FreshEdit run(start);
        ASSERT_EQ(run.outcome, RangeEditOutcome::Finished) << c.what;
        EXPECT_EQ(run.console.screen().text(13, 27, 18) == "# of Digits in Top", c.asked) << c.what;
        // 2 is the answer that allows fewer digits; 0 is the starting value, left alone when
        // nothing was asked.
        EXPECT_EQ(run.settings.typeOption, c.asked ? 2 : 0) << c.what;
    }
}

TEST(RangeEditorFinish, DivisionTablesFollowTheDigitCountsOfTheChosenMaximums) {
    struct Case {
        std::string_view what;
        int top, bottom;
        std::vector<Key> keys;  // from the templates to the ranges; Enter, "D", Enter follow
        bool offered;
    };
    const Key zero = keys::ordinary('0'), one = keys::ordinary('1');
    // Field width does not decide: 09 counts as one digit, 10 as two. In the last case the divisor
    // is typed as 01 - 99 but falls to the dividend maximum 09, and the tables are offered, so the
    // ranges must be adjusted before the choice of answers is made.
    const std::vector<Case> cases{
        {"divisor 01 - 09 in a two-digit field", 2, 2, {kRight, kRight, zero}, true},
        {"dividend 001 - 099 in a three-digit field",
         1,
         3,
         {kDown, kRight, kRight, kRight, zero},
         true},
        {"divisor 01 - 10", 2, 2, {kRight, kRight, one, zero}, false},
        {"divisor 01 - 99 lowered to the dividend max 09",
         2,
         2,
         {kDown, kRight, kRight, zero},
         true},
    };
    for (const Case& c : cases) {
        FinishedCase start{c.what, ProblemType::Division, c.top, 0, c.bottom, c.keys, {}, {}, 0, 0,
                           0};
        // "D" takes the tables when they are offered; otherwise Enter takes the first answer.
        start.keys.insert(start.keys.end(), {kEnter, keys::ordinary('D'), kEnter, kEnter});
        const FreshEdit run(start);
        ASSERT_EQ(run.outcome, RangeEditOutcome::Finished) << c.what;
        EXPECT_EQ(run.console.screen().text(c.offered ? 12 : 13, 28, 16), "Division Answers")
            << c.what;
        // 3 stands for the tables and 1 for the first answer, which allows remainders.
        EXPECT_EQ(run.settings.typeOption, c.offered ? 3 : 1) << c.what;
    }
}

TEST_F(RangeEditorTest, UpWithUnequalWidthsAlsoGoesToTheFirstDigit) {
    // The two steps to the right end on column 40, the first maximum digit of the top row. The
    // bottom row has one-digit fields at columns 35 and 39, so column 40 would hold no digit
    // there.
    typeKeys({kRight, kRight, kUp});
    runUntilScriptEnds([&] { edit(ProblemType::Addition, 2, 3, 1); });
    EXPECT_EQ(colorsAt(8, 35), kCursorCell);  // up from the top row wraps to the bottom row
    EXPECT_EQ(colorsAt(6, 40), kFieldCell);
}

}  // namespace

}  // namespace sumcraft
