/*
 * Answers each option question from a queue of scripted keys and checks both the value returned
 * and the cells drawn. Keys are queued before the call, because a question reads them while it
 * runs. Where the script holds no answer, runUntilScriptEnds stops the question with its list
 * still drawn, so that its state can be inspected. The division cases build a console of their
 * own, while the other tests share the fixture's console and key queue.
 */
#include "screens/worksheet/option_questions.h"

#include "support/screen_test.h"

namespace sumcraft {

namespace {

class OptionQuestionsTest : public ScreenTest {};

TEST_F(OptionQuestionsTest, MixHotLetterChoosesAtOnceAndEscCancels) {
    press('3');
    EXPECT_EQ(askMix(console), VarietyMix::SubtractMultiply);
    // The title is centred over 22 columns that start at 25: ten characters leave 12 spare, so it
    // begins at 25 + 6 = 31.
    expectText(11, 25 + (22 - 10) / 2, "Select Mix");
    expectText(14, 27, "3 Sub + Multiply");
    EXPECT_EQ(colorsAt(14, 27), (ColorPair{0, 4}));  // highlighted by its hot letter
    press(keys::kEsc);
    EXPECT_EQ(askMix(console), std::nullopt);
    // Down only moves the highlight; unlike the hot letter above, it needs Enter to answer.
    press(keys::Scan::Down);
    press(keys::kEnter);
    EXPECT_EQ(askMix(console), VarietyMix::AddMultiply);
}

TEST_F(OptionQuestionsTest, TopDigitRuleCannotBeLeftWithEscOrSideArrows) {
    // Down takes the highlight off item 1 first, so finding it there at the end shows that the
    // list was started over, not merely left as it was.
    press(keys::Scan::Down);
    press(keys::kEsc);
    press(keys::Scan::Left);
    press(keys::Scan::Right);
    runUntilScriptEnds([&] { askTopDigitRule(console); });
    // Still on the screen at (13, 25), highlighted on its first item again.
    expectText(13, 25 + (22 - 18) / 2, "# of Digits in Top");
    expectText(14, 27, "Must be >= bottom");
    // Sampled at the second letter, since the hot letter in column 27 has a colour of its own when
    // its item is not highlighted.
    EXPECT_EQ(colorsAt(14, 28), (ColorPair{7, 4}));
    EXPECT_EQ(colorsAt(15, 28), (ColorPair{0, 3}));
    press(keys::kEsc);
    press('A');
    EXPECT_EQ(askTopDigitRule(console), TopDigitRule::AllowFewerDigits);
}

TEST_F(OptionQuestionsTest, DivisionAnswersOfferTablesOnlyWhenAsked) {
    struct Case {
        bool offerTables;
        int top;
        std::string lastRow;
    };
    for (const Case& c : {Case{true, 12, "Division tables"}, Case{false, 13, "Integer only"}}) {
        // A fresh terminal for each case: when the tables are offered, "D" answers at once and the
        // Enter stays unread, which would otherwise leak into the next case.
        VirtualTerminal fresh;
        UniformRandom freshRandom{1.0};
        Console screen{fresh, freshRandom};
        fresh.press(keys::ordinary(keys::kEsc));
        fresh.press(keys::ordinary('D'));
        fresh.press(keys::ordinary(keys::kEnter));
        // Esc only shows the list again; "D" is a hot letter only when the tables are offered,
        // otherwise Enter takes item 1.
        EXPECT_EQ(askDivisionAnswers(screen, c.offerTables),
                  c.offerTables ? DivisionAnswers::Tables : DivisionAnswers::Remainders);
        // The shorter list starts one row lower, so both end alike: 12 + 3 and 13 + 2 put the last
        // item on row 15 and the frame on row 16.
        const int rows = c.offerTables ? 3 : 2;
        EXPECT_EQ(screen.screen().text(c.top + rows, 28, static_cast<int>(c.lastRow.size())),
                  c.lastRow);
        EXPECT_EQ(screen.screen().text(c.top + rows + 1, 26, 1), "\xC0");  // bottom frame
    }
}

TEST_F(OptionQuestionsTest, RegroupingIsAskedAtRow12WithItsHotLettersAndNoEsc) {
    press(keys::kEsc);
    press(keys::Scan::Left);
    runUntilScriptEnds([&] { askRegrouping(console); });
    expectText(12, 25, "\xDA\xC4\xC4Regrouping\xC4\xC4\xC4\xBF");
    expectText(13, 27, "Any");
    expectText(14, 27, "None");
    expectText(15, 27, "Every problem");
    expectText(16, 25, "\xC0");
    EXPECT_EQ(colorsAt(13, 28), (ColorPair{7, 4}));  // item 1 highlighted, still after Esc
    for (const int row : {14, 15}) {  // the hot letters N and E in red, the rest in black
        EXPECT_EQ(colorsAt(row, 27), (ColorPair{4, 3})) << row;
        EXPECT_EQ(colorsAt(row, 28), (ColorPair{0, 3})) << row;
    }

    struct Case {
        char key;
        Regrouping chosen;
    };
    // The mix of small and capital letters is deliberate: a hot letter is accepted in either case.
    for (const Case c :
         {Case{'a', Regrouping::Any}, {'N', Regrouping::None}, {'e', Regrouping::EveryProblem}}) {
        press(c.key);
        EXPECT_EQ(askRegrouping(console), c.chosen) << c.key;
    }
    // The previous call ended on item 3. Down and Enter now give item 2, so each call must start
    // from item 1 and not from the last answer.
    press(keys::Scan::Down);
    press(keys::kEnter);
    EXPECT_EQ(askRegrouping(console), Regrouping::None);
}

}  // namespace

}  // namespace sumcraft
