/*
 * Plays whole dialogues of the problems-per-page screen: the across answer, the down answer, then
 * a preview that Enter accepts and Esc throws away. Tests of the result let the call return and
 * compare the two counts. Tests of the drawing let the script run out at the stage of interest and
 * read the screen left there. In the typed scripts each "\r" is the Enter that ends an answer.
 */
#include "screens/worksheet/per_page_screen.h"

#include "support/model_printers.h"
#include "support/screen_test.h"
#include "ui/windows.h"

namespace sumcraft {

namespace {

class PerPageScreenTest : public ScreenTest {};

TEST_F(PerPageScreenTest, AnswersOutsideTheTypesLimitsAreAskedAgain) {
    struct Case {
        ProblemType type;
        int top, option, bottom, maxDigits;
        std::string script;  // across answers, down answers, then Enter
        int across, down;
    };
    // Most scripts put a refused number just before the accepted one. In the first, 12 across is
    // refused and 10 taken, 12 down is refused and 11 taken, and the last "\r" accepts the
    // preview. If a limit moved, a later number would be read as the wrong answer and the counts
    // would differ.
    const std::vector<Case> cases{
        {ProblemType::Subtraction, 2, 0, 2, 2, "12\r10\r12\r11\r\r", 10, 11},
        {ProblemType::Division, 4, 2, 4, 4, "6\r5\r13\r12\r\r", 5, 12},
        {ProblemType::Division, 1, 1, 1, 1, "11\r10\r12\r\r", 10, 12},
        {ProblemType::Division, 2, 1, 3, 3, "8\r7\r3\r\r", 7, 3},
        {ProblemType::Addition, 1, 1, 1, 1, "3\r11\r10\r\r", 3, 10},  // three numbers
        {ProblemType::Addition, 1, 0, 1, 1, "3\r12\r11\r\r", 3, 11},  // two numbers
        {ProblemType::Multiplication, 4, 0, 1, 4, "9\r8\r2\r3\r\r", 8, 3},
        {ProblemType::Variety, 3, 0, 3, 3, "10\r11\r\r", 10, 11},
    };
    for (const Case& c : cases) {
        VirtualTerminal keysOnly;
        UniformRandom seeded{1.0};
        Console screen{keysOnly, seeded};
        keysOnly.type(c.script);
        const PerPageCounts counts =
            choosePerPage(screen, c.type, c.top, c.option, c.bottom, c.maxDigits);
        EXPECT_EQ(counts.acrossCount, c.across) << c.type << " " << c.script;
        EXPECT_EQ(counts.downCount, c.down) << c.type << " " << c.script;
    }
}

TEST_F(PerPageScreenTest, TypedAnswersRoundHalvesToEvenAndTextWithoutNumberIsRefused) {
    // "abc" is refused, so 9.5 is still the across answer and gives 10, while 8.5 gives 8.
    // Rounding halves up would make the second one 9; rounding them down would make the first one
    // 9.
    type("abc\r9.5\r8.5\r\r");
    const PerPageCounts counts = choosePerPage(console, ProblemType::Subtraction, 2, 0, 2, 2);
    EXPECT_EQ(counts.acrossCount, 10);
    EXPECT_EQ(counts.downCount, 8);
}

TEST_F(PerPageScreenTest, ShowsTheWindowWidthArrowAndAcrossPrompt) {
    runUntilScriptEnds([&] { choosePerPage(console, ProblemType::Division, 1, 1, 1, 1); });
    expectText(5, 52, "--                  ----");
    // Two arrow heads and 21 dots cover the 23 columns 53 to 75.
    expectText(10, 53, "\x1B" + std::string(21, '\xF9') + "\x1A");
    EXPECT_EQ(colorsAt(10, 53), (ColorPair{0, 3}));
    expectText(23, 15, "Input number of problems across page ( 3 to 10 )  ");
    EXPECT_EQ(console.screen().cursor.row, 23);
    // The prompt without its trailing blanks is 48 characters long, so the cursor waits at column
    // 64.
    EXPECT_EQ(console.screen().cursor.col, 15 + 48 + 1);  // after ")" and the lead blank
    EXPECT_EQ(textAt(25, 1, 80), blankRun(51) + "Select number than <Enter>" + blankRun(3));
}

TEST_F(PerPageScreenTest, ARefusedAnswerIsErasedAndAskedForAgain) {
    type("12\r");
    runUntilScriptEnds([&] { choosePerPage(console, ProblemType::Subtraction, 2, 0, 2, 2); });
    // The six blanks after the prompt cover the place where the refused 12 was typed.
    expectText(23, 15, "Input number of problems across page ( 3 to 10 )" + blankRun(6));
    EXPECT_EQ(console.screen().cursor.row, 23);
    EXPECT_EQ(console.screen().cursor.col, 15 + 48 + 1);
    EXPECT_TRUE(console.screen().cursor.visible);
    expectText(10, 53, "\x1B");  // still asking across
}

TEST_F(PerPageScreenTest, AfterTheAcrossAnswerTheHeightArrowReplacesTheWidthArrow) {
    type("4\r");
    runUntilScriptEnds([&] { choosePerPage(console, ProblemType::Division, 1, 1, 1, 1); });
    // The same 23 columns as the width arrow: 11 blanks, one dot of the height arrow at 53 + 11 =
    // 64, and 11 blanks. Leftovers of the width arrow would show here.
    expectText(10, 53, blankRun(11) + "\xF9" + blankRun(11));
    expectText(7, 64, "\x18");
    expectText(17, 64, "\x19");
    expectText(23, 15, "Input number of problems down page ( 3 to 12 )");
    expectText(22, 1, blankRun(80));
}

TEST_F(PerPageScreenTest, NineAcrossPreviewStartsWithoutIndentEveryThirdColumn) {
    type("9\r3\r");
    runUntilScriptEnds([&] { choosePerPage(console, ProblemType::Multiplication, 1, 0, 1, 1); });
    // Nine signs with eight gaps of two make 25 characters, which fill columns 52 to 76 without an
    // indent.
    const std::string line = "x  x  x  x  x  x  x  x  x";
    // Three rows of problems lie four screen rows apart.
    for (int row : {8, 12, 16})
        expectText(row, 51, " " + line + " ");
    expectText(10, 52, blankRun(25));
    expectText(7, 64, " ");  // the height arrow is gone
    EXPECT_EQ(colorsAt(8, 52), (ColorPair{1, 3}));
    expectText(19, 62, "( 27 )");
    EXPECT_EQ(textAt(25, 1, 80), blankRun(3) + "<Esc> - reselect number of problems" +
                                     blankRun(21) + "<Enter> - continue" + blankRun(3));
}

TEST_F(PerPageScreenTest, PreviewRowsAndIndentsFollowTheCounts) {
    // 10 across: indent 3, gap 1; 4 down: rows 8, 11, 14, 17; division sign 246.
    type("10\r4\r");
    runUntilScriptEnds([&] { choosePerPage(console, ProblemType::Division, 1, 1, 1, 1); });
    // The indent of 3, ten signs and nine single gaps add up to 22 columns, the width checked as
    // blank on row 9 between two rows of signs.
    std::string line = blankRun(3) + "\xF6";
    for (int i = 1; i < 10; ++i)
        line += " \xF6";
    for (int row : {8, 11, 14, 17})
        expectText(row, 52, line);
    expectText(9, 52, blankRun(22));
    expectText(19, 62, "( 40 )");
}

TEST_F(PerPageScreenTest, VarietyPreviewMixesTheThreeSigns) {
    type("6\r5\r");
    runUntilScriptEnds([&] { choosePerPage(console, ProblemType::Variety, 2, 0, 2, 2); });
    std::string signs;
    for (int row : {8, 10, 12, 14, 16}) {
        // Six across means an indent of 2, six signs and five gaps of three, 23 characters in all;
        // a sign therefore stands at offset 2 and at every fourth one after it.
        const std::string line = textAt(row, 52, 2 + 6 + 5 * 3);
        for (std::size_t i = 2; i < line.size(); i += 4)
            signs += line[i];
    }
    ASSERT_EQ(signs.size(), 30u);
    EXPECT_EQ(signs.find_first_not_of("+-x"), std::string::npos) << signs;
    // Only asks that some sign differs from the first. The signs are mixed, so the test does not
    // insist that all three turn up or in what order.
    EXPECT_NE(signs.find_first_not_of(signs[0]), std::string::npos) << signs;
    expectText(19, 62, "( 30 )");
}

TEST_F(PerPageScreenTest, EscAsksBothAnswersAgain) {
    // Both answers of the first round are valid, so the preview is reached; Esc there drops them
    // both, and 4 and 6 must come back instead of 5 and 5.
    type("5\r5\r");
    press(keys::kEsc);
    type("4\r6\r");
    press(keys::kEnter);
    const PerPageCounts counts = choosePerPage(console, ProblemType::Addition, 2, 0, 2, 2);
    EXPECT_EQ(counts.acrossCount, 4);
    EXPECT_EQ(counts.downCount, 6);
    expectText(23, 1, blankRun(80));
}

}  // namespace

}  // namespace sumcraft
