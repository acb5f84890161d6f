/*
 * Drives the worksheet setup with scripted keys and reads the outcome off an 80-column virtual
 * screen and out of the formats table. A test queues keys and starts the flow; when the keys run
 * out, the flow stops with ScriptEnded at the prompt it had reached, and the screen is checked
 * there. Every start begins again at the first digit prompt, so a second start in one test needs
 * its whole path queued anew. Scripts follow the order of the flow: digit counts, ranges, problems
 * per page, the mix for Variety, then the action bar.
 */
#include "screens/worksheet/setup_flow.h"

#include "model/worksheet_format.h"
#include "support/model_printers.h"
#include "support/screen_test.h"
#include "support/temp_folder.h"
#include "ui/windows.h"

namespace sumcraft {

namespace {

// The parts fill the 80 columns of the row exactly: 3 + 12 + 8 + 19 + 9 + 26 + 3. When a label
// changes length, a gap has to change with it, or the comparison with row25() fails.
const std::string kPlainActionBar = blankRun(3) + "<Esc> - exit" + blankRun(8) +
                                    "<F10> - save format" + blankRun(9) +
                                    "<Enter> - print worksheets" + blankRun(3);
// The longer Esc label takes its room from the gaps, 3 + 20 + 5 + 19 + 4 + 26 + 3 = 80, so the
// print label starts in column 52 on both bars.
const std::string kVarietyActionBar = blankRun(3) + "<Esc> - reselect mix" + blankRun(5) +
                                      "<F10> - save format" + blankRun(4) +
                                      "<Enter> - print worksheets" + blankRun(3);

class SetupFlowTest : public ScreenTest {
  protected:
    void setUp(ProblemType type) {
        runUntilScriptEnds([&] { runWorksheetSetup(program, type); });
    }
    // Runs the flow to its end; true when it returned by itself with every key used.
    bool runToTheEnd(ProblemType type) {
        // Nothing catches ScriptEnded here: a script that runs dry throws out of the test, and
        // false means that the flow returned with keys left over.
        runWorksheetSetup(program, type);
        return terminal.keysLeft() == 0;
    }
    std::string row25() const { return textAt(25, 1, 80); }
    // The settings saved in a slot of the formats table.
    WorksheetFormat saved(int slot) const { return decodeFormat(formats.slots[slot]).settings; }

    TempFolder folder;  // saving writes the formats file into the current directory
};

TEST_F(SetupFlowTest, AdditionDiagramAndFirstPrompt) {
    setUp(ProblemType::Addition);
    expectText(4, 26, "\xDA" + std::string(15, '\xC4') + "\xBF");
    expectText(6, 31, "  dddd");
    expectText(7, 31, "  dddd");
    expectText(8, 31, "+ dddd");
    expectText(9, 31, " -----");
    // Column 33 holds the first d, because the text starts in 31 with two columns for the sign.
    EXPECT_EQ(colorsAt(6, 33), (ColorPair{1, 3}));
    expectText(6, 38, "\x11-");
    EXPECT_EQ(colorsAt(6, 38), (ColorPair{0, 3}));
    expectText(21, 18, "Number of digits in top number ( 1 to 4 ) ");
    EXPECT_EQ(colorsAt(21, 18), (ColorPair{0, 7}));
    EXPECT_TRUE(console.screen().cursor.visible);
    EXPECT_EQ(row25(), blankRun(3) + "<Esc> - exit" + blankRun(65));
}

TEST_F(SetupFlowTest, DiagramsOfTheOtherTypes) {
    struct Case {
        ProblemType type;
        int row, col;
        std::string text;
    };
    // The division text starts in column 27, which puts the divisor's digits in columns 29 to 32
    // and the dividend's in 36 to 39. The arrow in column 31 therefore stands over the divisor.
    const std::vector<Case> cases{
        {ProblemType::Subtraction, 7, 31, "- dddd"},
        {ProblemType::Multiplication, 7, 31, "x dddd"},
        {ProblemType::Variety, 7, 31, "? dddd"},
        {ProblemType::Variety, 8, 31, " -----"},
        {ProblemType::Division, 7, 33, "  _____"},
        {ProblemType::Division, 8, 27, "  dddd / dddd"},
        {ProblemType::Division, 6, 31, "\x19"},
        {ProblemType::Division, 21, 18, "Number of digits in divisor ( 1 to 4 ) "},
    };
    for (const Case& c : cases) {
        // Every case has its own keyboard and screen, so a diagram left by the case before cannot
        // satisfy the check. With no keys queued the flow ends at its first prompt, when the
        // diagram is already drawn.
        VirtualTerminal keysOnly;
        UniformRandom unused{1.0};
        Console screen{keysOnly, unused};
        Program context{screen, printers, settings, formats};
        EXPECT_THROW(runWorksheetSetup(context, c.type), ScriptEnded);
        EXPECT_EQ(screen.screen().text(c.row, c.col, static_cast<int>(c.text.size())), c.text)
            << c.type << " at " << c.row << "," << c.col;
    }
}

TEST_F(SetupFlowTest, DivisionRedrawsBothNumbersAndMovesTheArrow) {
    press('2');
    setUp(ProblemType::Division);
    // Digits stay right-aligned: a count of two keeps columns 31 and 32 and blanks 29 and 30. The
    // arrow moves from column 31 to 37, over the dividend.
    expectText(8, 27, "    dd / dddd");
    expectText(6, 31, "      \x19");
    expectText(21, 18, "Number of digits in dividend ( 1 to 4 ) ");
    // This start asks for the divisor again, so both counts are typed: 2, then 3, which gives the
    // dividend its upper bound of 999.
    type("23");
    setUp(ProblemType::Division);
    expectText(7, 24, " Dividend: 001 - 999");  // the range editor has begun
}

TEST_F(SetupFlowTest, LetterIsZeroDigitsAtTheMiddleNumberAndIgnoredElsewhere) {
    // "x" at the top prompt is ignored; "5" is out of bounds; "x" at the middle means none.
    type("x52x3");
    setUp(ProblemType::Addition);
    // Without a middle number the bottom one moves up to the second row; its three digits give 000
    // - 999.
    expectText(6, 24, " Top:      00 - 99");
    expectText(7, 24, " Bottom:   000 - 999");
    expectText(8, 24, blankRun(20));  // no third row
}

TEST_F(SetupFlowTest, DigitPromptsAdvanceThroughTheNumbers) {
    // The 2 goes to the top number and the 1 to the middle one. The bottom number keeps all four
    // places until its own prompt is answered.
    type("21");
    setUp(ProblemType::Addition);
    expectText(6, 31, "    dd");
    expectText(7, 31, "     d");
    expectText(8, 31, "+ dddd");
    expectText(7, 38, "   ");  // the pointer moved on
    expectText(8, 38, "\x11-");
    expectText(21, 18, "Number of digits in bottom number ( 1 to 4 ) ");
}

TEST_F(SetupFlowTest, EscAtADigitPromptLeavesAtOnce) {
    type("2");
    press(keys::kEsc);
    EXPECT_TRUE(runToTheEnd(ProblemType::Subtraction));
    // The digit count already chosen leaves no trace: no format is counted and the formats file
    // reads as empty.
    EXPECT_EQ(formats.formatCount, 0);
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT"), "");
}

TEST_F(SetupFlowTest, EachPromptNamesItsNumberAndBoundsWithTheCursorAfterIt) {
    struct Case {
        ProblemType type;
        std::string typed;  // digit counts chosen before the prompt
        std::string prompt;
        int pointerRow;  // 0: the division diagram has no side pointer
    };
    // In "20" the 0 is a valid count for the middle number. The bottom number keeps its row 8 in
    // the diagram even when the middle one is dropped.
    const std::vector<Case> cases{
        {ProblemType::Addition, "", "Number of digits in top number ( 1 to 4 ) ", 6},
        {ProblemType::Addition, "2", "Number of digits in middle number ( 0 to 4 ) ", 7},
        {ProblemType::Addition, "20", "Number of digits in bottom number ( 1 to 4 ) ", 8},
        {ProblemType::Subtraction, "3", "Number of digits in bottom number ( 1 to 4 ) ", 7},
        {ProblemType::Division, "1", "Number of digits in dividend ( 1 to 4 ) ", 0},
    };
    for (const Case& c : cases) {
        VirtualTerminal keysOnly;
        UniformRandom unused{1.0};
        Console screen{keysOnly, unused};
        Program context{screen, printers, settings, formats};
        keysOnly.type(c.typed);
        EXPECT_THROW(runWorksheetSetup(context, c.type), ScriptEnded);
        const std::string where =
            std::string(problemTypeName(c.type)) + " after \"" + c.typed + "\"";
        EXPECT_EQ(screen.screen().text(21, 18, static_cast<int>(c.prompt.size())), c.prompt)
            << where;
        const CursorState& cursor = screen.screen().cursor;
        EXPECT_TRUE(cursor.visible) << where;
        EXPECT_EQ(cursor.row, 21) << where;
        // The prompt for the top number is 42 characters long, so its cursor stands in column 18 +
        // 42 = 60.
        EXPECT_EQ(cursor.col, 18 + static_cast<int>(c.prompt.size())) << where;
        if (c.pointerRow > 0) {
            EXPECT_EQ(screen.screen().text(c.pointerRow, 38, 2), "\x11-") << where;
            // The row above must have lost its pointer, or two numbers would seem to be asked for
            // at once.
            EXPECT_EQ(screen.screen().text(c.pointerRow - 1, 38, 3), "   ") << where;
        }
    }
}

TEST_F(SetupFlowTest, PerPageLimitsFollowTheFinalDigitCounts) {
    struct Case {
        ProblemType type;
        std::string typed;  // digit counts and the range editor's keys up to the per-page screen
        std::string acrossPrompt;
    };
    // Each script stops at the across prompt. The upper bound falls as the numbers get wider:
    // Variety allows 10 across with three digits each, but 8 with four.
    const std::vector<Case> cases{
        {ProblemType::Multiplication, "41\r\r", "Input number of problems across page ( 3 to 8 )"},
        {ProblemType::Variety, "44\r\r", "Input number of problems across page ( 3 to 8 )"},
        {ProblemType::Variety, "33\r\r", "Input number of problems across page ( 3 to 10 )"},
        {ProblemType::Division, "24\rA\r", "Input number of problems across page ( 3 to 6 )"},
    };
    for (const Case& c : cases) {
        VirtualTerminal keysOnly;
        UniformRandom unused{1.0};
        Console screen{keysOnly, unused};
        Program context{screen, printers, settings, formats};
        keysOnly.type(c.typed);
        EXPECT_THROW(runWorksheetSetup(context, c.type), ScriptEnded);
        EXPECT_EQ(screen.screen().text(23, 15, static_cast<int>(c.acrossPrompt.size())),
                  c.acrossPrompt)
            << c.type << " " << c.typed;
    }
}

TEST_F(SetupFlowTest, NoMiddleDigitsMakeATwoNumberAddition) {
    // Top 1, middle 0, bottom 2; then Enter, A and Enter for the range editor, 3 across, 3 down,
    // and a last Enter that leads to the action bar.
    type("102\rA\r3\r3\r\r");
    press(keys::Scan::F10);
    type("\rY");
    press(keys::kEsc);
    EXPECT_TRUE(runToTheEnd(ProblemType::Addition));
    ASSERT_EQ(formats.formatCount, 1);
    const WorksheetFormat format = saved(1);
    EXPECT_EQ(format.typeOption, 0);
    EXPECT_EQ(format.topDigits, 1);
    EXPECT_EQ(format.bottomDigits, 2);
    EXPECT_EQ(format.rangeMin, (std::array<std::int16_t, 4>{0, 0, 0, 0}));
    // Entry 1 belongs to the top number and entry 2 to the bottom one: one digit gives 9, two
    // digits give 99.
    EXPECT_EQ(format.rangeMax, (std::array<std::int16_t, 4>{0, 9, 99, 99}));
    // Ten top values times a hundred bottom values.
    EXPECT_EQ(format.uniqueCount, 1000);
}

TEST_F(SetupFlowTest, EscInTheRangeEditorAsksTheDigitsAgainFromTheFirstNumber) {
    type("23");
    press(keys::kEsc);
    setUp(ProblemType::Multiplication);
    // Both counts are given up: the diagram has four places in each number again and the pointer
    // is back at the top one.
    expectText(6, 31, "  dddd");
    expectText(7, 31, "x dddd");
    expectText(6, 38, "\x11-");
    expectText(7, 38, "   ");
    expectText(21, 18, "Number of digits in top number ( 1 to 4 ) ");
    expectText(20, 18, blankRun(44));
    expectText(9, 23, blankRun(3));
}

TEST_F(SetupFlowTest, FinishedRangesLeadToThePerPageScreenAndTheActionBar) {
    type("12\rA\r");  // digits, ranges accepted, any regrouping, count confirmed
    type("4\r5\r\r");
    setUp(ProblemType::Subtraction);
    // 4 across times 5 down.
    expectText(19, 62, "( 20 )");
    EXPECT_EQ(row25(), kPlainActionBar);
}

TEST_F(SetupFlowTest, ActionBarIgnoresOtherKeysAndEscLeaves) {
    // The a, the b and the arrow must be read and dropped. If one of them ended the flow, the keys
    // after it would remain and the check would fail.
    type("12\rA\r4\r5\r\rab");
    press(keys::Scan::Left);
    press(keys::kEsc);
    EXPECT_TRUE(runToTheEnd(ProblemType::Subtraction));
}

TEST_F(SetupFlowTest, SavingAndPrintingComeBackToTheActionBarWithTheSameSettings) {
    type("22\rA\r4\r5\r\r");
    press(keys::Scan::F10);
    type("\rY");  // the editor's own text as the name, confirmed
    // Enter can start the print run only from the action bar, so the page question below also
    // proves that saving came back there.
    press(keys::kEnter);
    setUp(ProblemType::Subtraction);
    expectText(23, 22, "Number of pages to print (1 to 5) ");  // the print run has begun
    ASSERT_EQ(formats.formatCount, 1);
    const WorksheetFormat format = saved(1);
    EXPECT_EQ(format.formatName, "Format name ?");
    EXPECT_EQ(format.problemType, ProblemType::Subtraction);
    EXPECT_EQ(format.acrossCount, 4);
    EXPECT_EQ(format.downCount, 5);
    EXPECT_EQ(format.topDigits, 2);
    EXPECT_EQ(format.bottomDigits, 2);
    EXPECT_EQ(format.rangeMin, (std::array<std::int16_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(format.rangeMax, (std::array<std::int16_t, 4>{0, 99, 99, 99}));
    EXPECT_EQ(format.uniqueCount, 1001);
    EXPECT_EQ(folder.readFile("SUMCRFT1.DAT").size(), 71u);
}

TEST_F(SetupFlowTest, VarietyEscOnTheActionBarChoosesTheMixAgain) {
    // The mix is asked after the per-page screen: the two digit counts, two Enters for the ranges,
    // 3 across and 3 down come before it.
    type("11\r\r3\r3\r\r");
    type("3");
    setUp(ProblemType::Variety);
    EXPECT_EQ(row25(), kVarietyActionBar);
    expectText(11, 31, "Select Mix");
    expectText(14, 27, "3 Sub + Multiply");

    // The first start saved nothing, so the single format counted below comes from this one.
    type("11\r\r3\r3\r\r2");
    press(keys::Scan::F10);
    type("\rY");
    press(keys::kEsc);  // action bar: back to the mix
    press(keys::kEsc);  // mix: leave
    EXPECT_TRUE(runToTheEnd(ProblemType::Variety));
    ASSERT_EQ(formats.formatCount, 1);
    EXPECT_EQ(saved(1).typeOption, 2);  // the mix chosen before saving
}

}  // namespace

}  // namespace sumcraft
