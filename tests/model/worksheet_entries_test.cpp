/*
 * Checks how finishSettings turns a user's entries into worksheet settings or a list of refusals.
 * Two helpers build entries with their questions answered, and the tests then change or clear
 * single entries to reach a certain refusal, adjustment or question. The outcome is read in
 * stages: ranges accepted, ranges finished with the count known, and everything finished once the
 * page and the mix are in. Refusals are mostly compared whole, so a change of rule, entry or
 * wording fails here.
 */
#include "model/worksheet_entries.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/format_check.h"
#include "support/model_printers.h"

namespace sumcraft {

namespace {

// Entries of two numbers with fields as wide as given, every question answered as a user
// might, 5 by 5 problems a page.
WorksheetEntries twoNumbers(ProblemType type, int digits, NumberRange top, NumberRange bottom) {
    WorksheetEntries e;
    e.type = type;
    e.topDigits = e.bottomDigits = digits;
    e.top = top;
    e.bottom = bottom;
    // Answers may stay set when the type does not ask for them: the subtraction in
    // KeepsThePageWithinTheTypesLimits finishes with all of these in place.
    e.topDigitRule = TopDigitRule::AllowFewerDigits;
    e.divisionAnswers = DivisionAnswers::Remainders;
    e.regrouping = Regrouping::Any;
    e.mix = VarietyMix::AddSubtractMultiply;
    e.across = 5;
    e.down = 5;
    return e;
}

// All three fields are two digits wide, so a range such as 0 to 9 fits as well as 0 to 99.
WorksheetEntries threeNumbers(NumberRange top, NumberRange middle, NumberRange bottom) {
    WorksheetEntries e = twoNumbers(ProblemType::Addition, 2, top, bottom);
    e.middleDigits = 2;
    e.middle = middle;
    return e;
}

SettingsRefusal refused(SettingsRule rule, SettingsEntry entry, std::string message) {
    return {rule, entry, std::move(message)};
}

TEST(FinishSettings, RefusesRangesInTheRangeEditorsWords) {
    struct Case {
        const char* name;
        WorksheetEntries entries;
        // Compared as a whole vector, so the order of the refusals and the absence of further ones
        // are checked too.
        std::vector<SettingsRefusal> expected;
    };
    // In a division the top is the divisor and the bottom the dividend. {9, 99} with {1, 9} is
    // refused because the dividend max 9 is not greater than the divisor min 9; equality is
    // already too much. The subtraction row does the same with 99 against 99.
    const Case cases[] = {
        {"subtraction's bottom min at the top max",
         twoNumbers(ProblemType::Subtraction, 2, {0, 99}, {99, 99}),
         {refused(SettingsRule::SubtractionRule, SettingsEntry::BottomMin,
                  "The bottom min must be less than the top max (please reselect)")}},
        {"division's divisor min at the dividend max",
         twoNumbers(ProblemType::Division, 2, {9, 99}, {1, 9}),
         {refused(SettingsRule::DivisionRule, SettingsEntry::BottomMax,
                  "The dividend max must be greater than the divisor min (please reselect)")}},
        {"division's zero minimum",
         twoNumbers(ProblemType::Division, 2, {0, 9}, {1, 99}),
         {refused(SettingsRule::ZeroMinimum, SettingsEntry::TopMin,
                  "Zero cannot be used for the min number (please reselect)")}},
        {"middle min above its max",
         threeNumbers({0, 9}, {5, 4}, {0, 9}),
         {refused(SettingsRule::MinAboveMax, SettingsEntry::MiddleMin,
                  "Middle has the min greater than the max (please reselect)")}},
        // The type's rule stands on row 25 before a zero minimum, which hides the order check.
        {"the type's rule first",
         twoNumbers(ProblemType::Division, 2, {50, 40}, {0, 9}),
         {refused(SettingsRule::DivisionRule, SettingsEntry::BottomMax,
                  "The dividend max must be greater than the divisor min (please reselect)"),
          refused(SettingsRule::ZeroMinimum, SettingsEntry::BottomMin,
                  "Zero cannot be used for the min number (please reselect)")}},
        {"a value wider than its field",
         twoNumbers(ProblemType::Addition, 2, {0, 100}, {0, 9}),
         {refused(SettingsRule::FieldWidth, SettingsEntry::TopMax, "Top max must be 0 to 99")}},
        {"a middle number of a subtraction",
         [] {
             // A lambda called on the spot, because this row needs one more change than twoNumbers
             // has arguments for.
             WorksheetEntries e = twoNumbers(ProblemType::Subtraction, 1, {0, 9}, {0, 9});
             e.middleDigits = 1;
             return e;
         }(),
         {refused(SettingsRule::DigitCount, SettingsEntry::MiddleDigits,
                  "Only an addition has a middle number")}},
    };
    for (const Case& c : cases) {
        const SettingsOutcome outcome = finishSettings(c.entries);
        EXPECT_EQ(outcome.refusals, c.expected) << c.name;
        EXPECT_FALSE(outcome.rangesAccepted()) << c.name;
    }
}

TEST(FinishSettings, AdjustsTheRangesAsTheRangeEditorDoes) {
    // The top of a subtraction can always be at least the bottom.
    const SettingsOutcome subtraction =
        finishSettings(twoNumbers(ProblemType::Subtraction, 2, {10, 50}, {20, 80}));
    // An ASSERT, since the settings read below mean something only for a finished outcome.
    ASSERT_TRUE(subtraction.finished());
    const WorksheetFormat& s = subtraction.settings;
    // The top min goes up from 10 to the bottom's 20, and the bottom max comes down from 80 to the
    // top's 50. Slot 3 repeats slot 2, as there is no middle number.
    EXPECT_EQ(s.rangeMin, (std::array<std::int16_t, 4>{0, 20, 20, 20}));
    EXPECT_EQ(s.rangeMax, (std::array<std::int16_t, 4>{0, 50, 50, 50}));
    EXPECT_TRUE(validateFormat(s).valid);

    // "Must be >= bottom" raises a top with fewer digits than the bottom.
    WorksheetEntries rule = twoNumbers(ProblemType::Multiplication, 2, {5, 99}, {50, 99});
    rule.topDigitRule = TopDigitRule::MustBeAtLeastBottom;
    const SettingsOutcome raised = finishSettings(rule);
    ASSERT_TRUE(raised.finished());
    // The smallest bottom, 50, has two digits, so the top min of 5 moves up to 10, the smallest
    // number of two digits.
    EXPECT_EQ(raised.settings.rangeMin[1], 10);
    EXPECT_EQ(raised.settings.typeOption, 1);

    // A maximum lowered from 999 to 099 has two digits.
    const SettingsOutcome lowered =
        finishSettings(twoNumbers(ProblemType::Addition, 3, {0, 99}, {0, 999}));
    ASSERT_TRUE(lowered.finished());
    // The digit counts stored follow the maximums, not the field widths entered: both fields were
    // three wide, but 99 needs only two.
    EXPECT_EQ(lowered.settings.topDigits, 2);
    EXPECT_EQ(lowered.settings.bottomDigits, 3);
}

TEST(FinishSettings, StopsAtEachQuestionTheRangesAsk) {
    // With 1 to 99 on both sides a top such as 5 can stand over a bottom such as 50, so the rule
    // about the top's digits has to be asked.
    WorksheetEntries asked = twoNumbers(ProblemType::Multiplication, 2, {1, 99}, {1, 99});
    asked.topDigitRule.reset();
    const SettingsOutcome unanswered = finishSettings(asked);
    // Accepted means that no range was refused; finished also needs the questions answered. An
    // open question is therefore reported as a refusal that carries the prompt as its message.
    EXPECT_TRUE(unanswered.rangesAccepted());
    EXPECT_FALSE(unanswered.rangesFinished());
    EXPECT_TRUE(unanswered.questions.topDigitRule);
    EXPECT_EQ(unanswered.refusals,
              std::vector{refused(SettingsRule::Unanswered, SettingsEntry::TopDigitRule,
                                  "# of Digits in Top")});

    // With a top that always has the bottom's digits the question is not asked.
    WorksheetEntries notAsked = twoNumbers(ProblemType::Multiplication, 2, {10, 99}, {1, 9});
    notAsked.topDigitRule.reset();
    const SettingsOutcome plain = finishSettings(notAsked);
    ASSERT_TRUE(plain.finished());
    EXPECT_FALSE(plain.questions.topDigitRule);
    EXPECT_EQ(plain.settings.typeOption, 0);

    // Division tables are offered for divisors to 9 and dividends to 99 only.
    WorksheetEntries tables = twoNumbers(ProblemType::Division, 2, {2, 9}, {2, 99});
    tables.divisionAnswers = DivisionAnswers::Tables;
    EXPECT_TRUE(finishSettings(tables).questions.divisionTables);
    EXPECT_TRUE(finishSettings(tables).finished());
    // The field is widened before the dividend max goes to 100, which would otherwise be refused
    // for its width instead of for the tables.
    tables.bottomDigits = 3;
    tables.bottom.high = 100;
    const SettingsOutcome notOffered = finishSettings(tables);
    EXPECT_FALSE(notOffered.questions.divisionTables);
    ASSERT_FALSE(notOffered.finished());
    EXPECT_EQ(notOffered.refusals.front().rule, SettingsRule::TablesNotOffered);

    // The problems per page and the mix come after the count.
    WorksheetEntries variety = twoNumbers(ProblemType::Variety, 1, {0, 9}, {0, 9});
    // Both answers are cleared at once to show the order: the number across is reported first, and
    // the mix comes to the front only after that number is given.
    variety.across.reset();
    variety.mix.reset();
    const SettingsOutcome beforePage = finishSettings(variety);
    EXPECT_TRUE(beforePage.rangesFinished());
    // Two ranges of 0 to 9 give 10 x 10 problems, counted without knowing the mix.
    EXPECT_EQ(beforePage.settings.uniqueCount, 100);
    EXPECT_EQ(beforePage.refusals.front(),
              refused(SettingsRule::Unanswered, SettingsEntry::Across,
                      "Input number of problems across page ( 3 to 10 )"));
    variety.across = 5;
    EXPECT_EQ(finishSettings(variety).refusals.front(),
              refused(SettingsRule::Unanswered, SettingsEntry::Mix, "Select Mix"));
    variety.mix = VarietyMix::SubtractMultiply;
    const SettingsOutcome mixed = finishSettings(variety);
    ASSERT_TRUE(mixed.finished());
    EXPECT_EQ(mixed.settings.typeOption, 3);
    EXPECT_TRUE(validateFormat(mixed.settings).valid);
}

TEST(FinishSettings, CountsAndShowsTheCountAsTheEditorDoes) {
    // Top and bottom alone would give 100 x 10 = 1000 problems, still within the cap. The middle
    // number takes the count past it, so 1001 is stored and "> 1000" shown.
    const SettingsOutcome many = finishSettings(threeNumbers({0, 99}, {0, 99}, {0, 9}));
    ASSERT_TRUE(many.finished());
    EXPECT_EQ(many.uniqueCountShown, "> 1000");
    EXPECT_EQ(many.settings.uniqueCount, 1001);

    WorksheetEntries integerOnly = twoNumbers(ProblemType::Division, 2, {2, 3}, {4, 9});
    integerOnly.divisionAnswers = DivisionAnswers::IntegerOnly;
    EXPECT_EQ(finishSettings(integerOnly).uniqueCountShown, "5");

    // The multiples of 7 next to this range are 7 and 14, both outside 8 to 13, so no dividend
    // divides evenly.
    integerOnly.top = {7, 7};
    integerOnly.bottom = {8, 13};
    const SettingsOutcome none = finishSettings(integerOnly);
    EXPECT_FALSE(none.rangesFinished());
    EXPECT_EQ(none.refusals, std::vector{refused(SettingsRule::NoProblems, SettingsEntry::Ranges,
                                                 "No unique problems - please select new ranges")});

    // Every 9 + n carries, so a worksheet without regrouping has no problem.
    WorksheetEntries carries = twoNumbers(ProblemType::Addition, 1, {9, 9}, {1, 9});
    // Even the smallest sum, 9 + 1, carries. The refusal names the regrouping entry and not the
    // ranges, because the ranges do have problems without that choice.
    carries.regrouping = Regrouping::None;
    EXPECT_EQ(finishSettings(carries).refusals,
              std::vector{refused(SettingsRule::NoProblems, SettingsEntry::Regrouping,
                                  "Every problem regroups - please select new ranges")});
}

TEST(FinishSettings, KeepsThePageWithinTheTypesLimits) {
    WorksheetEntries wide = twoNumbers(ProblemType::Subtraction, 2, {0, 99}, {0, 99});
    wide.across = 12;
    EXPECT_EQ(finishSettings(wide).refusals,
              std::vector{refused(SettingsRule::PerPage, SettingsEntry::Across,
                                  "Input number of problems across page ( 3 to 10 )")});
    // Across goes to its limit of 10 first, so that the number down is the only refusal left; 10
    // by 11 then passes with both at their limits.
    wide.across = 10;
    wide.down = 12;
    EXPECT_EQ(finishSettings(wide).refusals,
              std::vector{refused(SettingsRule::PerPage, SettingsEntry::Down,
                                  "Input number of problems down page ( 3 to 11 )")});
    wide.down = 11;
    EXPECT_TRUE(finishSettings(wide).finished());
}

}  // namespace

}  // namespace sumcraft
