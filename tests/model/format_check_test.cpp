/*
 * Checks that validateFormat accepts the settings the setup flow can produce and refuses damaged
 * ones, naming the field at fault. The refusals start from validFormat, a passing record for the
 * type, which a small function then damages. The acceptances run typed ranges through
 * settingsAsTheEditorLeaves and validate whatever it returns. A record's fields depend on each
 * other, so a change to a range often needs matching digit counts and a new unique count to leave
 * a single misfit. Further tests cover the type text in an encoded record and the limits on
 * problems per page.
 */
#include "model/format_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

#include "model/saved_format.h"
#include "model/unique_count.h"
#include "support/case_name.h"
#include "support/model_printers.h"
#include "support/sample_formats.h"

namespace sumcraft {

namespace {

// Settings as the setup flow leaves them, one per type: two-digit numbers (a one-digit divisor),
// the options the questions allow for them.
WorksheetFormat validFormat(ProblemType type) {
    // The ranges are passed as top and bottom; for division these are the divisor and the
    // dividend. Both start at 1 there, since a minimum of 0 is refused for either.
    switch (type) {
        case ProblemType::Division:
            return editedSettings(type, 1, {1, 9}, {1, 99}, 5, 10);
        case ProblemType::Variety:
            return editedSettings(type, 4, {0, 99}, {0, 99}, 5, 10);
        case ProblemType::Multiplication:
            // A top from 0 may have fewer digits than the bottom: the question was asked.
            return editedSettings(type, 2, {0, 99}, {0, 99}, 5, 10);
        // The two types share the return below the switch, with option 0: two numbers and no
        // middle.
        case ProblemType::Addition:
        case ProblemType::Subtraction:
            break;
    }
    return editedSettings(type, 0, {0, 99}, {0, 99}, 5, 10);
}

// The count that the ranges give, as the range editor stores it.
void recount(WorksheetFormat& f) {
    f = recounted(f);
}

// Sets both slots of a two-number problem's bottom range.
void setBottom(WorksheetFormat& f, int low, int high) {
    // For two-number problems slot 3 repeats slot 2, and a record whose two copies differ is
    // refused. In a three-number addition slot 2 is the middle, so this helper would overwrite its
    // range.
    f.rangeMin[2] = f.rangeMin[3] = static_cast<std::int16_t>(low);
    f.rangeMax[2] = f.rangeMax[3] = static_cast<std::int16_t>(high);
}

// One-digit numbers: 100 additions, 55 of them with no carry.
void oneDigitNumbers(WorksheetFormat& f) {
    // The digit counts go down together with the maxima. The stored count is left as it was, so
    // the caller has to recount or set it. The minimum of the top is not touched either; it is 0
    // in the additions and subtractions this is used for.
    f.topDigits = f.bottomDigits = 1;
    f.rangeMax[1] = 9;
    setBottom(f, 0, 9);
}

struct DamageCase {
    std::string_view name;
    ProblemType type;
    // Changes a passing record in place. Whatever it leaves alone still fits validFormat's
    // settings, not the new values.
    std::function<void(WorksheetFormat&)> damage;
    // The field the check must name, which need not be the one that was changed: a middle maximum
    // that is too long is reported as TypeOption.
    FormatField badField;
};

// A case that means to break one rule keeps the others satisfied, or the check could name another
// field first. When adding one, bring digit counts, both bottom slots and the unique count into
// line unless one of them is the damage.
const DamageCase kDamages[] = {
    {"NoSuchType", ProblemType::Addition,
     [](auto& f) { f.problemType = static_cast<ProblemType>(5); }, FormatField::ProblemType},
    {"AcrossZero", ProblemType::Addition, [](auto& f) { f.acrossCount = 0; },
     FormatField::AcrossCount},
    {"AcrossFifty", ProblemType::Subtraction, [](auto& f) { f.acrossCount = 50; },
     FormatField::AcrossCount},
    {"AcrossTwo", ProblemType::Subtraction, [](auto& f) { f.acrossCount = 2; },
     FormatField::AcrossCount},
    {"DownTwelveForSubtraction", ProblemType::Subtraction, [](auto& f) { f.downCount = 12; },
     FormatField::DownCount},
    {"DownElevenForThreeNumbers", ProblemType::Addition,
     [](auto& f) {
         // Two-number additions may have 11 down; a third number lowers the limit to 10, so 11 is
         // the first count refused.
         f.typeOption = 2;
         f.downCount = 11;
     },
     FormatField::DownCount},
    {"AcrossNineForFourDigitMultiplication", ProblemType::Multiplication,
     [](auto& f) {
         // A four-digit top allows 8 across in multiplication. The digit count and the maximum
         // rise together, so that only the 9 is wrong.
         f.topDigits = 4;
         f.rangeMax[1] = 9999;
         f.acrossCount = 9;
     },
     FormatField::AcrossCount},
    {"AcrossSixForEightDivisionDigits", ProblemType::Division,
     [](auto& f) {
         // Four digits in both divisor and dividend allow 5 across, so 6 is one too many.
         f.topDigits = 4;
         f.bottomDigits = 4;
         f.rangeMax[1] = 9999;
         setBottom(f, 1, 9999);
         // The wider ranges hold a different number of problems; recounting leaves the across
         // count as the misfit.
         recount(f);
         f.acrossCount = 6;
     },
     FormatField::AcrossCount},
    {"TopDigitsZero", ProblemType::Addition, [](auto& f) { f.topDigits = 0; },
     FormatField::TopDigits},
    {"BottomDigitsFive", ProblemType::Addition, [](auto& f) { f.bottomDigits = 5; },
     FormatField::BottomDigits},
    {"AdditionOptionFive", ProblemType::Addition, [](auto& f) { f.typeOption = 5; },
     FormatField::TypeOption},
    {"SubtractionOptionOne", ProblemType::Subtraction, [](auto& f) { f.typeOption = 1; },
     FormatField::TypeOption},
    {"MultiplicationOptionThree", ProblemType::Multiplication, [](auto& f) { f.typeOption = 3; },
     FormatField::TypeOption},
    {"DivisionOptionZero", ProblemType::Division, [](auto& f) { f.typeOption = 0; },
     FormatField::TypeOption},
    {"DivisionOptionFour", ProblemType::Division, [](auto& f) { f.typeOption = 4; },
     FormatField::TypeOption},
    {"VarietyOptionZero", ProblemType::Variety, [](auto& f) { f.typeOption = 0; },
     FormatField::TypeOption},
    {"NegativeMinimum", ProblemType::Addition, [](auto& f) { f.rangeMin[1] = -1; },
     FormatField::RangeMin1},
    {"MaximumTenThousand", ProblemType::Addition, [](auto& f) { f.rangeMax[1] = 10000; },
     FormatField::RangeMax1},
    {"MinAboveMax", ProblemType::Addition, [](auto& f) { f.rangeMin[1] = 100; },
     FormatField::RangeMin1},
    {"MiddleMinAboveMax", ProblemType::Addition,
     [](auto& f) {
         // Any option above 0 makes slot 2 the range of the middle number, so it no longer has to
         // match slot 3.
         f.typeOption = 2;
         f.rangeMin[2] = 60;
         f.rangeMax[2] = 50;
     },
     FormatField::RangeMin2},
    {"DivisorMinimumZero", ProblemType::Division, [](auto& f) { f.rangeMin[1] = 0; },
     FormatField::RangeMin1},
    {"DividendMinimumZero", ProblemType::Division,
     [](auto& f) {
         // Both copies change, so the zero itself is at fault and not a difference between the
         // slots.
         f.rangeMin[2] = 0;
         f.rangeMin[3] = 0;
     },
     FormatField::RangeMin2},
    {"BottomCopyDiffers", ProblemType::Subtraction, [](auto& f) { f.rangeMax[3] = 50; },
     FormatField::RangeMax3},
    {"UniqueCountZero", ProblemType::Addition, [](auto& f) { f.uniqueCount = 0; },
     FormatField::UniqueCount},
    {"UniqueCountOverCap", ProblemType::Addition, [](auto& f) { f.uniqueCount = 1002; },
     FormatField::UniqueCount},
    {"IntegerDivisionOverItsCap", ProblemType::Division,
     [](auto& f) {
         f.typeOption = 2;
         f.uniqueCount = 302;
     },
     FormatField::UniqueCount},
    {"BottomMinimumNotBelowTheTopMaximum", ProblemType::Subtraction,
     [](auto& f) {
         // The bottom's minimum equals the top's maximum, which leaves 5 - 5 as the one possible
         // problem.
         f.topDigits = 1;
         f.rangeMax[1] = 5;
         f.bottomDigits = 1;
         setBottom(f, 5, 5);
     },
     FormatField::RangeMin2},
    {"RangesAllowNoIntegerDivision", ProblemType::Division,
     [](auto& f) {
         // The multiples of 7 nearest to 8 to 13 are 7 and 14, both just outside, so no dividend
         // divides evenly. The count is set to 1 because 0 would be refused by the plain limit
         // already.
         f.typeOption = 2;
         f.rangeMin[1] = f.rangeMax[1] = 7;
         f.rangeMin[2] = f.rangeMin[3] = 8;
         f.rangeMax[2] = f.rangeMax[3] = 13;
         f.uniqueCount = 1;
     },
     FormatField::UniqueCount},
    // Records that pass the plain limits but that the range editor never makes.
    {"TopDigitsBelowTheTopMaximum", ProblemType::Multiplication,
     [](auto& f) {
         // Ten across is more than the 8 that a four-digit top allows, yet the field to name is
         // the digit count that falls short of 9999.
         f.rangeMax[1] = 9999;
         setBottom(f, 0, 9999);
         f.bottomDigits = 4;
         f.topDigits = 1;
         f.acrossCount = 10;
     },
     FormatField::TopDigits},
    {"BottomDigitsBelowTheBottomMaximum", ProblemType::Division,
     [](auto& f) {
         // The dividend now reaches 9999 while bottomDigits still says 2. The digit count has to
         // be named here, not the across count.
         setBottom(f, 1, 9999);
         recount(f);
         f.acrossCount = 10;
     },
     FormatField::BottomDigits},
    {"MiddleDigitsBelowTheMiddleMaximum", ProblemType::Addition,
     [](auto& f) {
         // For additions the option is the digit count of the middle number: option 1 allows a
         // middle up to 9, and 99 needs option 2.
         f.typeOption = 1;
         f.rangeMax[2] = 99;
     },
     FormatField::TypeOption},
    {"TopMinimumBelowTheBottomMinimum", ProblemType::Subtraction,
     [](auto& f) {
         // Tops from 1 to 9979 lie below every bottom, so they can give no subtraction. The editor
         // raises the top's minimum in such a case.
         f.rangeMin[1] = 1;
         f.rangeMax[1] = 9999;
         f.topDigits = 4;
         setBottom(f, 9980, 9999);
         f.bottomDigits = 4;
         // Without the recount, the stale count would be a second thing wrong with this record.
         recount(f);
     },
     FormatField::RangeMin1},
    {"BottomMaximumAboveTheTopMaximum", ProblemType::Subtraction,
     [](auto& f) {
         // Bottoms 51 to 99 are above every top. The editor would have lowered the bottom's
         // maximum to 50.
         f.rangeMax[1] = 50;
         recount(f);
     },
     FormatField::RangeMax2},
    {"DivisorMinimumNotBelowTheDividendMaximum", ProblemType::Division,
     [](auto& f) {
         // With 7 as the only divisor and the only dividend, 7 over 7 is all that is left. The
         // divisor's minimum has to stay below the dividend's maximum.
         f.rangeMin[1] = f.rangeMax[1] = 7;
         setBottom(f, 7, 7);
         f.bottomDigits = 1;
         recount(f);
     },
     FormatField::RangeMin1},
    {"DividendMinimumBelowTheDivisorMinimum", ProblemType::Division,
     [](auto& f) {
         // Dividends 2 to 4 are smaller than the smallest divisor, 5.
         f.rangeMin[1] = 5;
         setBottom(f, 2, 99);
         recount(f);
     },
     FormatField::RangeMin2},
    {"DivisorMaximumAboveTheDividendMaximum", ProblemType::Division,
     [](auto& f) {
         // Divisor 9 is larger than every dividend from 1 to 8.
         f.rangeMax[1] = 9;
         setBottom(f, 1, 8);
         f.bottomDigits = 1;
         recount(f);
     },
     FormatField::RangeMax1},
    {"TablesForATwoDigitDivisor", ProblemType::Division,
     [](auto& f) {
         // The ranges themselves are in order, 3 to 89 over 3 to 91. What rules out option 3 is
         // that the divisor may have two digits.
         f.typeOption = 3;
         f.rangeMin[1] = 3;
         f.rangeMax[1] = 89;
         f.topDigits = 2;
         setBottom(f, 3, 91);
         recount(f);
     },
     FormatField::TypeOption},
    {"TablesForAThreeDigitDividend", ProblemType::Division,
     [](auto& f) {
         // 100 is the first dividend with three digits; a maximum of 99 would be accepted.
         f.typeOption = 3;
         setBottom(f, 1, 100);
         f.bottomDigits = 3;
         recount(f);
     },
     FormatField::TypeOption},
    {"NoTopDigitRuleWhereItIsAsked", ProblemType::Multiplication, [](auto& f) { f.typeOption = 0; },
     FormatField::TypeOption},
    {"TopDigitRuleWhereItIsNeverAsked", ProblemType::Multiplication,
     [](auto& f) {
         // Tops 10 to 99 are longer than bottoms 0 to 9 in every pair, so a rule about the top's
         // digits has nothing to decide and the option has to be 0.
         f.rangeMin[1] = 10;
         setBottom(f, 0, 9);
         f.bottomDigits = 1;
         recount(f);
     },
     FormatField::TypeOption},
    {"RuleOneNeverAskedEvenBeforeItsChanges", ProblemType::Multiplication,
     [](auto& f) {
         // Tops 10 to 19 and bottoms 1 to 20: no bottom has more than two digits and no top has
         // fewer, so the question does not arise, although some bottoms are larger than the tops.
         f.typeOption = 1;
         f.rangeMin[1] = 10;
         f.rangeMax[1] = 19;
         setBottom(f, 1, 20);
         recount(f);
     },
     FormatField::TypeOption},
    {"RuleOneWithATopMinimumShorterThanTheBottomMinimum", ProblemType::Multiplication,
     [](auto& f) {
         // Option 1 wants tops with at least as many digits as the bottom. Tops 5 to 9 have one
         // digit and every bottom from 50 has two, so those tops fit no problem.
         f.typeOption = 1;
         f.rangeMin[1] = 5;
         setBottom(f, 50, 99);
         recount(f);
     },
     FormatField::RangeMin1},
    {"RuleOneWithABottomMaximumLongerThanTheTopMaximum", ProblemType::Multiplication,
     [](auto& f) {
         // Here it is the bottoms 10 to 99 that are longer than every top.
         f.typeOption = 1;
         f.rangeMax[1] = 9;
         f.topDigits = 1;
         recount(f);
     },
     FormatField::RangeMax2},
    {"UniqueCountNotTheCountOfTheRanges", ProblemType::Subtraction,
     [](auto& f) {
         // 41 tops by 16 bottoms are 656 pairs; 55 have the bottom above the top, which leaves
         // 601. A count of 120 is within the plain limits but is not what these ranges give.
         f.rangeMin[1] = 10;
         f.rangeMax[1] = 50;
         setBottom(f, 5, 20);
         f.uniqueCount = 120;
     },
     FormatField::UniqueCount},
    {"RegroupingThree", ProblemType::Addition,
     [](auto& f) { f.regrouping = static_cast<Regrouping>(3); }, FormatField::Regrouping},
    {"RegroupingNegative", ProblemType::Subtraction,
     [](auto& f) { f.regrouping = static_cast<Regrouping>(-1); }, FormatField::Regrouping},
    {"RegroupingForMultiplication", ProblemType::Multiplication,
     [](auto& f) { f.regrouping = Regrouping::None; }, FormatField::Regrouping},
    {"RegroupingForVariety", ProblemType::Variety,
     [](auto& f) { f.regrouping = Regrouping::EveryProblem; }, FormatField::Regrouping},
    {"RegroupingWithTheCountOfAny", ProblemType::Addition,
     [](auto& f) {
         // The recount has to come before the choice is set: it stores 100, while only 55 of these
         // additions go without a carry. In the other order the count would match.
         oneDigitNumbers(f);
         recount(f);
         f.regrouping = Regrouping::None;
     },
     FormatField::UniqueCount},
    {"RegroupingThatNoProblemKeeps", ProblemType::Subtraction,
     [](auto& f) {
         oneDigitNumbers(f);  // one-digit subtractions never borrow
         // A count of 0 would be refused on its own; 1 leaves the choice as the field to blame.
         f.uniqueCount = 1;
         f.regrouping = Regrouping::EveryProblem;
     },
     FormatField::Regrouping},
    {"VarietyCountedWithItsMix", ProblemType::Variety,
     [](auto& f) {
         // Additions read option 4 as a third number, which makes slot 2 a middle: 10 x 10 x 10 =
         // 1000 triples. Variety has no middle, and top and bottom alone make 10 x 10 = 100 pairs.
         f.rangeMax[1] = f.rangeMax[2] = f.rangeMax[3] = 9;
         f.topDigits = f.bottomDigits = 1;
         f.uniqueCount = static_cast<std::int16_t>(
             countUniqueProblems(ProblemType::Addition, 4, f.rangeMin, f.rangeMax));
     },
     FormatField::UniqueCount},
};

class DamagedFormat : public testing::TestWithParam<DamageCase> {};

}  // namespace

// The damaged cases depend on this test: if validFormat itself were refused for some type, their
// failures would say nothing about the damage.
TEST(ValidateFormat, AcceptsSettingsOfEveryType) {
    for (const ProblemType type :
         {ProblemType::Addition, ProblemType::Subtraction, ProblemType::Multiplication,
          ProblemType::Division, ProblemType::Variety}) {
        const FormatCheck check = validateFormat(validFormat(type));
        EXPECT_TRUE(check.valid) << type << ": " << check.badField << " " << check.message;
    }
    WorksheetFormat threeNumbers = validFormat(ProblemType::Addition);
    threeNumbers.typeOption = 1;
    // Option 1 asks for a one-digit middle, so slot 2 must come down from 99. The count can stay,
    // as both the 10000 pairs and the 100000 triples are beyond its upper limit.
    threeNumbers.rangeMax[2] = 9;
    EXPECT_TRUE(validateFormat(threeNumbers).valid);
    for (const Regrouping choice : {Regrouping::None, Regrouping::EveryProblem})
        for (ProblemType type : {ProblemType::Addition, ProblemType::Subtraction}) {
            WorksheetFormat f = validFormat(type);
            oneDigitNumbers(f);
            if (type == ProblemType::Subtraction) {  // one-digit subtractions never borrow
                // A top up to 20 gives subtractions with a borrow, such as 12 - 5. The digit count
                // has to follow the new maximum.
                f.topDigits = 2;
                f.rangeMax[1] = 20;
            }
            f.regrouping = choice;
            // Must follow the choice, because the count covers only the problems that keep it.
            recount(f);
            const FormatCheck check = validateFormat(f);
            EXPECT_TRUE(check.valid) << type << " " << regroupingName(choice) << ": "
                                     << check.badField << " " << check.message;
        }
}

TEST_P(DamagedFormat, IsRefusedWithTheFieldNamed) {
    const DamageCase& c = GetParam();
    WorksheetFormat format = validFormat(c.type);
    c.damage(format);
    const FormatCheck check = validateFormat(format);
    EXPECT_FALSE(check.valid);
    // Checking the field as well catches a record that is refused for the wrong reason.
    EXPECT_EQ(check.badField, c.badField) << check.message;
    EXPECT_FALSE(check.message.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFormat, testing::ValuesIn(kDamages), CaseName());

// A record's type field must hold one of the five names exactly, blanks aside.
TEST(CheckFormatRecord, RefusesATypeFieldThatNamesNoType) {
    // Overwrites the type inside an encoded record, just behind the format's name. The text is
    // fitted to the full width of the field first, so that nothing of "Multiplication" remains
    // behind a shorter text.
    const auto withType = [](std::string_view text) {
        FormatRecord record = encodeFormat(validFormat(ProblemType::Multiplication));
        const std::string field = fitToWidth(text, kProblemTypeWidth);
        std::copy(field.begin(), field.end(), record.begin() + kFormatNameWidth);
        return record;
    };
    for (const std::string_view text : {"Sums", "multiplication", "", "Multiplications"}) {
        const FormatCheck check = checkFormatRecord(withType(text));
        EXPECT_FALSE(check.valid) << text;
        EXPECT_EQ(check.badField, FormatField::ProblemType) << text;
        // The message quotes the text without the blanks that fill up the field.
        EXPECT_EQ(check.message, "\"" + std::string(text) + "\" is not a problem type");
    }
    EXPECT_TRUE(checkFormatRecord(withType(" Multiplication")).valid);
}

TEST(ValidateFormat, AcceptsTheRangeEditorsOwnExamples) {
    struct Case {
        std::string_view name;
        ProblemType type;
        int option;
        // The ranges as typed, before the editor adjusts them. With two numbers the bottom is
        // typed in slot 2 and slot 3 stays 0; the result passes only if the editor has filled in
        // the copy.
        std::array<std::int16_t, 4> typedMin, typedMax;
    };
    for (const Case& c : {
             // Top 10 to 50 and bottom 20 to 80 should end as 20 to 50 for both: the top's minimum
             // goes up to the bottom's, and the bottom's maximum comes down to the top's.
             Case{"subtraction raised and lowered",
                  ProblemType::Subtraction,
                  0,
                  {0, 10, 20, 0},
                  {0, 50, 80, 0}},
             Case{"top-digit rule raises the top",
                  ProblemType::Multiplication,
                  1,
                  {0, 5, 50, 0},
                  {0, 99, 99, 0}},
             Case{"top-digit rule lowers the bottom",
                  ProblemType::Multiplication,
                  1,
                  {0, 1, 1, 0},
                  {0, 99, 9999, 0}},
             Case{"top-digit question not asked",
                  ProblemType::Multiplication,
                  0,
                  {0, 10, 1, 0},
                  {0, 99, 9, 0}},
             Case{"division tables", ProblemType::Division, 3, {0, 2, 2, 0}, {0, 9, 99, 0}},
             Case{"divisor lowered to the dividend",
                  ProblemType::Division,
                  1,
                  {0, 1, 1, 0},
                  {0, 9999, 50, 0}},
             Case{"dividend raised to the divisor",
                  ProblemType::Division,
                  2,
                  {0, 20, 1, 0},
                  {0, 99, 999, 0}},
             Case{"three numbers, one-digit middle",
                  ProblemType::Addition,
                  1,
                  {0, 0, 0, 0},
                  {0, 99, 9, 999}},
         }) {
        const auto s = settingsAsTheEditorLeaves(c.type, c.option, c.typedMin, c.typedMax);
        // The result is empty when the editor rejects the input, so stop before it is
        // dereferenced.
        ASSERT_TRUE(s) << c.name;
        const FormatCheck check = validateFormat(*s);
        EXPECT_TRUE(check.valid) << c.name << ": " << check.badField << " " << check.message;
    }
}

// Every range the editor lets through, over values at the edges of the digit counts, gives
// settings that pass.
TEST(ValidateFormat, AcceptsEverythingTheRangeEditorMakes) {
    const std::vector<std::int16_t> values = {0,   1,   2,   5,    9,    10,   11,   50,  99,
                                              100, 101, 999, 1000, 1001, 5000, 9998, 9999};
    const std::vector<std::int16_t> middles = {0, 9, 10, 99, 100, 9999};
    struct Kind {
        ProblemType type;
        int option;
    };
    int made = 0;
    for (const Kind kind : {Kind{ProblemType::Addition, 0},
                            {ProblemType::Addition, 1},
                            {ProblemType::Subtraction, 0},
                            {ProblemType::Multiplication, 1},
                            {ProblemType::Multiplication, 2},
                            {ProblemType::Division, 1},
                            {ProblemType::Division, 2},
                            {ProblemType::Division, 3},
                            {ProblemType::Variety, 2}}) {
        const bool threeNumbers = kind.type == ProblemType::Addition && kind.option > 0;
        // The mixed operands make this a temporary copy, which the const reference keeps alive for
        // the loops. Two-number kinds get the single value 0, so the middle loops run once.
        const auto& middleValues = threeNumbers ? middles : std::vector<std::int16_t>{0};
        for (std::int16_t topMin : values)
            for (std::int16_t topMax : values)
                for (std::int16_t bottomMin : values)
                    for (std::int16_t bottomMax : values)
                        for (std::int16_t middleMin : middleValues)
                            for (std::int16_t middleMax : middleValues) {
                                // Reversed top and bottom ranges are skipped here; reversed middle
                                // ranges still go to the editor.
                                if (topMin > topMax || bottomMin > bottomMax)
                                    continue;
                                std::array<std::int16_t, 4> low{0, topMin, bottomMin, 0};
                                std::array<std::int16_t, 4> high{0, topMax, bottomMax, 0};
                                if (threeNumbers) {
                                    // With three numbers the middle takes slot 2 and the bottom
                                    // moves to slot 3.
                                    low = {0, topMin, middleMin, bottomMin};
                                    high = {0, topMax, middleMax, bottomMax};
                                }
                                const auto s =
                                    settingsAsTheEditorLeaves(kind.type, kind.option, low, high);
                                // The editor refused the ranges, so there are no settings to
                                // check.
                                if (!s)
                                    continue;
                                ++made;
                                const FormatCheck check = validateFormat(*s);
                                // Stops at the first failure; one wrong rule could otherwise print
                                // thousands of messages.
                                ASSERT_TRUE(check.valid)
                                    << s->problemType << " option " << s->typeOption << " typed "
                                    << topMin << ".." << topMax << ", " << bottomMin << ".."
                                    << bottomMax << ": " << check.badField << " " << check.message;
                            }
    }
    // Guards against an editor that refuses nearly everything, which would let the loops pass
    // without checking much. One two-number kind alone offers 153 x 153 = 23409 combinations.
    EXPECT_GT(made, 10000);
}

TEST(PerPageLimits, FollowTheTypeAndTheSizeOfTheNumbers) {
    struct Case {
        ProblemType type;
        int top, option, bottom;
        int acrossMax, downMax;
    };
    // The division rows follow the digits of divisor and dividend together: 2 digits allow 10
    // across, 3 allow 9, 4 allow 8, 5 allow 7, 6 and 7 allow 6, and 8 allow 5.
    for (const Case c : {Case{ProblemType::Addition, 2, 0, 2, 10, 11},
                         {ProblemType::Addition, 2, 3, 2, 10, 10},
                         {ProblemType::Subtraction, 4, 0, 4, 10, 11},
                         {ProblemType::Multiplication, 3, 1, 2, 10, 11},
                         {ProblemType::Multiplication, 4, 0, 1, 8, 11},
                         {ProblemType::Variety, 1, 2, 4, 8, 11},
                         {ProblemType::Division, 1, 1, 1, 10, 12},
                         {ProblemType::Division, 1, 2, 2, 9, 12},
                         {ProblemType::Division, 2, 1, 2, 8, 12},
                         {ProblemType::Division, 2, 1, 3, 7, 12},
                         {ProblemType::Division, 3, 1, 3, 6, 12},
                         {ProblemType::Division, 3, 1, 4, 6, 12},
                         {ProblemType::Division, 4, 1, 4, 5, 12}}) {
        const int maxDigits = largestDigitCount(c.type, c.top, c.option, c.bottom);
        const PerPageLimits limits = perPageLimits(c.type, c.top, c.option, c.bottom, maxDigits);
        EXPECT_EQ(limits.acrossMax, c.acrossMax) << c.type << c.top << c.bottom;
        EXPECT_EQ(limits.downMax, c.downMax) << c.type << c.top << c.bottom;
        EXPECT_EQ(limits.acrossMin, 3);
        EXPECT_EQ(limits.downMin, 3);
    }
}

TEST(LargestDigitCount, CountsTheMiddleOnlyForThreeNumberAddition) {
    EXPECT_EQ(largestDigitCount(ProblemType::Addition, 1, 4, 2), 4);
    // Of the five choices for Addition only the three-number ones read the option as digits; here
    // 2 is an option of multiplication, so the answer is the bottom's 3.
    EXPECT_EQ(largestDigitCount(ProblemType::Multiplication, 1, 2, 3), 3);
    EXPECT_EQ(largestDigitCount(ProblemType::Variety, 2, 4, 1), 2);
}

}  // namespace sumcraft
