/*
 * Checks how many different problems a set of ranges yields and where the count is cut off. Two
 * tables of named cases drive the parameterized suites, one leaving the regrouping choice out and
 * one passing it, and compare countUniqueProblems with a worked-out number. Two property tests
 * then hold the same function against plain loops over the candidate problems, for integer-only
 * division and for random addition and subtraction ranges. Expected values stop at 1001, or at 301
 * for integer-only division, so the largest value stands for more than 1000, or more than 300,
 * problems.
 */
#include "model/unique_count.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string_view>
#include <tuple>
#include <utility>

#include "support/case_name.h"
#include "support/model_printers.h"

namespace sumcraft {

namespace {

struct CountCase {
    // Letters and digits only, and different in each row: GoogleTest requires that of the names of
    // parameterized tests.
    std::string_view name;
    ProblemType type;
    // Read according to the type. For an addition 0 means two numbers; for a division 1 allows
    // remainders, 2 keeps exact quotients and 3 asks for tables; for a multiplication 1 drops tops
    // with fewer digits than the bottom.
    int option;
    // Indexed by slot, with index 0 left at zero. Two-number cases often repeat slot 2 in slot 3;
    // where the two differ, as in {0, 0, 0, 50} to {0, 9, 9, 60}, the expected count shows which
    // slot is read.
    std::array<std::int16_t, 4> rangeMin;
    // Both ends belong to the range: divisors 1 to 10 with dividends 10 to 109 make 10 x 100 =
    // 1000 problems.
    std::array<std::int16_t, 4> rangeMax;
    // Subtraction over 0 to 9 gives 10 + 9 + ... + 1 = 55, because a bottom above its top does not
    // count. Integer-only division of 4 to 9 by 2 or 3 gives 5: 4, 6 and 8 by 2, then 6 and 9 by
    // 3.
    int expected;
};

// Slots: 1 top (divisor), 2 middle or bottom (dividend), 3 bottom for three-number addition.
constexpr CountCase kCases[] = {
    {"AdditionTwoOneDigitNumbers", ProblemType::Addition, 0, {0, 0, 0, 0}, {0, 9, 9, 9}, 100},
    {"AdditionThreeNumbersOverThousand",
     ProblemType::Addition,
     2,
     {0, 0, 0, 0},
     {0, 99, 99, 9},
     1001},
    {"AdditionThreeNumbersExact", ProblemType::Addition, 1, {0, 1, 0, 1}, {0, 2, 9, 3}, 60},
    {"SubtractionOneDigit", ProblemType::Subtraction, 0, {0, 0, 0, 0}, {0, 9, 9, 9}, 55},
    {"SubtractionReadsBottomFromSlotTwo",
     ProblemType::Subtraction,
     0,
     {0, 0, 0, 50},
     {0, 9, 9, 60},
     55},
    {"SubtractionWorstRanges",
     ProblemType::Subtraction,
     0,
     {0, 0, 0, 0},
     {0, 9999, 9999, 9999},
     1001},
    {"SubtractionBottomAboveEveryTop",
     ProblemType::Subtraction,
     0,
     {0, 0, 10, 10},
     {0, 5, 20, 20},
     0},
    {"DivisionRemainders", ProblemType::Division, 1, {0, 1, 1, 1}, {0, 9, 9, 9}, 45},
    {"DivisionIntegerOnly", ProblemType::Division, 2, {0, 2, 4, 4}, {0, 3, 9, 9}, 5},
    {"DivisionIntegerOnlyNone", ProblemType::Division, 2, {0, 7, 8, 8}, {0, 7, 13, 13}, 0},
    {"DivisionIntegerOnlyCapsAt301", ProblemType::Division, 2, {0, 1, 1, 1}, {0, 9, 999, 999}, 301},
    {"DivisionIntegerOnlyJustBelowCap",
     ProblemType::Division,
     2,
     {0, 1, 1, 1},
     {0, 1, 300, 300},
     300},
    {"DivisionIntegerOnlyAboveCap", ProblemType::Division, 2, {0, 1, 1, 1}, {0, 1, 302, 302}, 301},
    {"DivisionTablesDivisorTwo", ProblemType::Division, 3, {0, 2, 1, 1}, {0, 2, 99, 99}, 11},
    {"DivisionTablesFromSix", ProblemType::Division, 3, {0, 5, 30, 30}, {0, 5, 99, 99}, 6},
    {"DivisionTablesMultiplierAboveEleven",
     ProblemType::Division,
     3,
     {0, 1, 50, 50},
     {0, 1, 99, 99},
     1},
    {"DivisionTablesDivisorThreeToTwenty",
     ProblemType::Division,
     3,
     {0, 3, 1, 1},
     {0, 3, 20, 20},
     6},
    {"DivisionUnknownMode", ProblemType::Division, 0, {0, 1, 1, 1}, {0, 9, 9, 9}, 0},
    {"MultiplicationTopNotShorter", ProblemType::Multiplication, 1, {0, 1, 1, 1}, {0, 9, 9, 9}, 81},
    // Tops 99..10 take bottoms 1..99; top 9 lowers the limit to 9 for the tops 9..1.
    {"MultiplicationTopNotShorterEstimate",
     ProblemType::Multiplication,
     1,
     {0, 1, 1, 1},
     {0, 10, 20, 20},
     20 + 9 * 9},
    {"MultiplicationNoRule", ProblemType::Multiplication, 0, {0, 1, 1, 1}, {0, 9, 9, 9}, 81},
    {"MultiplicationAllowShorter",
     ProblemType::Multiplication,
     2,
     {0, 0, 0, 0},
     {0, 9999, 9999, 9999},
     1001},
    {"VarietyIgnoresItsMix", ProblemType::Variety, 3, {0, 0, 0, 0}, {0, 9, 9, 9}, 100},
    {"ExactlyThousandIsNotCapped", ProblemType::Addition, 0, {0, 0, 0, 0}, {0, 99, 9, 9}, 1000},
    // Tops 10..109 each take the ten bottoms 0..9; one more top passes 1000.
    {"SubtractionExactlyThousand",
     ProblemType::Subtraction,
     0,
     {0, 10, 0, 0},
     {0, 109, 9, 9},
     1000},
    {"SubtractionOneTopMore", ProblemType::Subtraction, 0, {0, 10, 0, 0}, {0, 110, 9, 9}, 1001},
    // Dividends 10..109 each take the ten divisors 1..10.
    {"DivisionRemaindersExactlyThousand",
     ProblemType::Division,
     1,
     {0, 1, 10, 10},
     {0, 10, 109, 109},
     1000},
    {"DivisionRemaindersOneDividendMore",
     ProblemType::Division,
     1,
     {0, 1, 9, 9},
     {0, 10, 109, 109},
     1001},
    {"MultiplicationTopNotShorterExactlyThousand",
     ProblemType::Multiplication,
     1,
     {0, 100, 1, 1},
     {0, 109, 100, 100},
     1000},
    {"MultiplicationTopNotShorterOneTopMore",
     ProblemType::Multiplication,
     1,
     {0, 100, 1, 1},
     {0, 110, 100, 100},
     1001},
    // Only an option of 0 reads the bottom from slot 2; any other marks a middle number.
    {"AdditionOtherOptionReadsBottomFromSlotThree",
     ProblemType::Addition,
     -1,
     {0, 0, 0, 0},
     {0, 9, 99, 4},
     50},
    {"OneOverThousandIsCapped", ProblemType::Variety, 0, {0, 0, 0, 0}, {0, 1001, 0, 0}, 1001},
};

class UniqueCount : public testing::TestWithParam<CountCase> {};

}  // namespace

TEST_P(UniqueCount, CountsAndCaps) {
    const CountCase& c = GetParam();
    EXPECT_EQ(countUniqueProblems(c.type, c.option, c.rangeMin, c.rangeMax), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, UniqueCount, testing::ValuesIn(kCases), CaseName());

// The integer-only count below the cap is exact: compare it with a pair-by-pair count.
TEST(UniqueCountIntegerDivision, MatchesPairByPairCountingBelowTheCap) {
    // Each round takes ten divisors in a row, and the steps reach both sides of the cap. Divisors
    // 1 to 10 with dividends up to 75 give 216 pairs, an exact count; with dividends up to 112
    // they give 326, which must come back as 301.
    for (int lowDivisor = 1; lowDivisor <= 40; lowDivisor += 3)
        for (int highDividend = lowDivisor; highDividend <= 400; highDividend += 37) {
            const std::array<std::int16_t, 4> low = {0, static_cast<std::int16_t>(lowDivisor), 1,
                                                     1};
            const std::array<std::int16_t, 4> high = {0, static_cast<std::int16_t>(lowDivisor + 9),
                                                      static_cast<std::int16_t>(highDividend),
                                                      static_cast<std::int16_t>(highDividend)};
            int pairs = 0;
            // Dividends stop at 1, so a divisor above the dividend leaves a remainder and drops
            // out without a test of its own. A dividend of 0 would divide evenly by every divisor
            // and spoil the count.
            for (int v = highDividend; v >= 1; --v)
                for (int t = lowDivisor; t <= lowDivisor + 9; ++t)
                    pairs += v % t == 0;
            EXPECT_EQ(countUniqueProblems(ProblemType::Division, 2, low, high),
                      std::min(pairs, 301))
                << lowDivisor << " " << highDividend;
        }
}

namespace {

struct RegroupingCountCase {
    std::string_view name;
    ProblemType type;
    int option;
    Regrouping regrouping;
    std::array<std::int16_t, 4> rangeMin;
    std::array<std::int16_t, 4> rangeMax;
    // A teen top with units u borrows for bottoms u + 1 to 9, so tops 10 to 19 give 9 + 8 + ... +
    // 0 = 45.
    int expected;
};

// None and EveryProblem split the same problems between them: two one-digit numbers give 55 + 45 =
// 100, three give 220 + 780 = 1000. The multiplication row keeps all 9 x 9 = 81 problems under
// None, since the choice does not apply to it.
constexpr RegroupingCountCase kRegroupingCases[] = {
    {"AdditionOneDigitNoCarry",
     ProblemType::Addition,
     0,
     Regrouping::None,
     {0, 0, 0, 0},
     {0, 9, 9, 9},
     55},
    {"AdditionOneDigitCarry",
     ProblemType::Addition,
     0,
     Regrouping::EveryProblem,
     {0, 0, 0, 0},
     {0, 9, 9, 9},
     45},
    {"ThreeOneDigitNumbersNoCarry",
     ProblemType::Addition,
     1,
     Regrouping::None,
     {0, 0, 0, 0},
     {0, 9, 9, 9},
     220},
    {"ThreeOneDigitNumbersCarry",
     ProblemType::Addition,
     1,
     Regrouping::EveryProblem,
     {0, 0, 0, 0},
     {0, 9, 9, 9},
     780},
    {"SubtractionOneDigitNoBorrow",
     ProblemType::Subtraction,
     0,
     Regrouping::None,
     {0, 0, 0, 0},
     {0, 9, 9, 9},
     55},
    {"SubtractionOneDigitNeverBorrows",
     ProblemType::Subtraction,
     0,
     Regrouping::EveryProblem,
     {0, 0, 0, 0},
     {0, 9, 9, 9},
     0},
    // Tops 10..19 over bottoms 0..9 borrow when the bottom is above the top's units.
    {"SubtractionTeensBorrow",
     ProblemType::Subtraction,
     0,
     Regrouping::EveryProblem,
     {0, 10, 0, 0},
     {0, 19, 9, 9},
     45},
    {"SubtractionReadsBottomFromSlotTwo",
     ProblemType::Subtraction,
     0,
     Regrouping::None,
     {0, 0, 0, 50},
     {0, 9, 9, 60},
     55},
    {"WidestAdditionNoCarryIsCapped",
     ProblemType::Addition,
     0,
     Regrouping::None,
     {0, 0, 0, 0},
     {0, 9999, 9999, 9999},
     1001},
    {"WidestThreeNumbersCarryIsCapped",
     ProblemType::Addition,
     4,
     Regrouping::EveryProblem,
     {0, 0, 0, 0},
     {0, 9999, 9999, 9999},
     1001},
    // The single sum 9999 + 0 + 0 in 10^8 triples with a middle over 0..9999.
    {"OneSumWithoutCarryAmongMany",
     ProblemType::Addition,
     4,
     Regrouping::None,
     {0, 9999, 0, 0},
     {0, 9999, 9999, 0},
     1},
    {"MultiplicationHasNoRegrouping",
     ProblemType::Multiplication,
     0,
     Regrouping::None,
     {0, 1, 1, 1},
     {0, 9, 9, 9},
     81},
};

class RegroupingCount : public testing::TestWithParam<RegroupingCountCase> {};

// One number of a problem: a random digit count and, unless `wide`, at most 30 values, so that
// the problems can be tried one by one.
std::pair<std::int16_t, std::int16_t> randomRange(std::mt19937& engine, bool wide) {
    const int widest = std::array{9, 99, 999, 9999}[engine() % 4];
    // The remainder of raw mt19937 output is the same on every platform, which the standard
    // distributions do not promise.
    int low = static_cast<int>(engine() % static_cast<unsigned>(widest + 1));
    int high = static_cast<int>(engine() % static_cast<unsigned>(widest + 1));
    if (low > high)
        std::swap(low, high);
    // Needs the ends in order, so it follows the swap. Adding at most 29 to the low end leaves at
    // most 30 values, and the minimum keeps the range within its digit count.
    if (!wide)
        high = std::min(high, low + static_cast<int>(engine() % 30));
    return {static_cast<std::int16_t>(low), static_cast<std::int16_t>(high)};
}

// The problems that keep the choice, tried one by one until there are more than 1000.
int countByBruteForce(bool subtraction, bool threeNumbers, const std::array<std::int16_t, 4>& low,
                      const std::array<std::int16_t, 4>& high, Regrouping regrouping) {
    const std::size_t bottom = threeNumbers ? 3 : 2;
    // Without a middle number the range is 0 to 0, so the innermost loop runs once and the zero it
    // adds changes no column.
    const int middleLow = threeNumbers ? low[2] : 0;
    const int middleHigh = threeNumbers ? high[2] : 0;
    int count = 0;
    for (int t = low[1]; t <= high[1]; ++t)
        for (int b = low[bottom]; b <= high[bottom]; ++b)
            for (int m = middleLow; m <= middleHigh; ++m) {
                if (subtraction && b > t)
                    continue;
                const std::array<int, 3> addends{t, m, b};
                const bool regroups =
                    subtraction ? subtractionRegroups(t, b) : additionRegroups(addends);
                // The count goes up only for a problem that passes the first test, so the order of
                // the two conditions matters. Returning at 1001 matches the cap of the tested
                // function and ends the search early.
                if (keepsRegrouping(regrouping, regroups) && ++count > 1000)
                    return 1001;
            }
    return count;
}

}  // namespace

TEST_P(RegroupingCount, CountsOnlyTheProblemsThatKeepTheChoice) {
    const RegroupingCountCase& c = GetParam();
    // UniqueCount leaves the last argument out and there gets 100 for two numbers of 0 to 9,
    // carrying or not.
    EXPECT_EQ(countUniqueProblems(c.type, c.option, c.rangeMin, c.rangeMax, c.regrouping),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RegroupingCount, testing::ValuesIn(kRegroupingCases), CaseName());

// Many settings of every choice against a count of the problems one by one, the cap included.
TEST(RegroupingCountProperties, MatchesBruteForceForRandomRanges) {
    // The fixed seed repeats the same settings on every run, so a failure can be reproduced.
    std::mt19937 engine(4242);
    struct Kind {
        ProblemType type;
        int option;
    };
    std::array<int, 3> capped{};  // counts below, at and above 200 and the cap
    for (const Kind kind : {Kind{ProblemType::Addition, 0},
                            {ProblemType::Addition, 2},
                            {ProblemType::Subtraction, 0}}) {
        const bool subtraction = kind.type == ProblemType::Subtraction;
        const bool threeNumbers = kind.option > 0;
        for (int round = 0; round < 150; ++round) {
            // Slot 3 stays zero for two numbers.
            std::array<std::int16_t, 4> low{};
            std::array<std::int16_t, 4> high{};
            const std::size_t slots = threeNumbers ? 3 : 2;
            // Only one slot may be wide. That bounds the brute force at 10000 x 30 x 30 = 9
            // million triples for one setting.
            const std::size_t wideSlot = 1 + engine() % slots;
            for (std::size_t slot = 1; slot <= slots; ++slot)
                std::tie(low[slot], high[slot]) = randomRange(engine, slot == wideSlot);
            if (subtraction) {  // as the range editor leaves a subtraction
                // Ranges that do not overlap come out reversed: top 3 to 5 with bottom 8 to 9
                // becomes 8 to 5 for both. The loops then count nothing, and the tested function
                // has to return 0 as well.
                low[1] = std::max(low[1], low[2]);
                high[2] = std::min(high[2], high[1]);
            }
            for (const Regrouping regrouping :
                 {Regrouping::Any, Regrouping::None, Regrouping::EveryProblem}) {
                const int expected =
                    countByBruteForce(subtraction, threeNumbers, low, high, regrouping);
                ++capped[expected <= 200 ? 0 : expected <= 1000 ? 1 : 2];
                EXPECT_EQ(countUniqueProblems(kind.type, kind.option, low, high, regrouping),
                          expected)
                    << kind.type << " " << regroupingName(regrouping) << " " << low[1] << ".."
                    << high[1] << " " << low[2] << ".." << high[2] << " " << low[3] << ".."
                    << high[3];
            }
        }
    }
    // Guards the test itself: if the random ranges fell almost wholly on one side of the cap, the
    // comparisons above could pass without trying the rest. The 3 x 150 x 3 = 1350 settings must
    // put more than 30 in each group.
    for (const int settings : capped)
        EXPECT_GT(settings, 30);  // small, middling and capped counts all came up
}

}  // namespace sumcraft
