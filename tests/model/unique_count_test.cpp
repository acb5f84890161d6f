#include "model/unique_count.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

struct CountCase {
    std::string_view name;
    std::string_view type;
    int option;
    std::array<std::int16_t, 4> rangeMin;
    std::array<std::int16_t, 4> rangeMax;
    int expected;
};

// Slots: 1 top (divisor), 2 middle or bottom (dividend), 3 bottom for three-number addition.
constexpr CountCase kCases[] = {
    {"AdditionTwoOneDigitNumbers", "Addition", 0, {0, 0, 0, 0}, {0, 9, 9, 9}, 100},
    {"AdditionThreeNumbersOverThousand", "Addition", 2, {0, 0, 0, 0}, {0, 99, 99, 9}, 1001},
    {"AdditionThreeNumbersExact", "Addition", 1, {0, 1, 0, 1}, {0, 2, 9, 3}, 60},
    {"SubtractionOneDigit", "Subtraction", 0, {0, 0, 0, 0}, {0, 9, 9, 9}, 55},
    {"SubtractionReadsBottomFromSlotTwo", "Subtraction", 0, {0, 0, 0, 50}, {0, 9, 9, 60}, 55},
    {"SubtractionWorstRanges", "Subtraction", 0, {0, 0, 0, 0}, {0, 9999, 9999, 9999}, 1001},
    {"SubtractionBottomAboveEveryTop", "Subtraction", 0, {0, 0, 10, 10}, {0, 5, 20, 20}, 0},
    {"DivisionRemainders", "Division", 1, {0, 1, 1, 1}, {0, 9, 9, 9}, 45},
    {"DivisionIntegerOnly", "Division", 2, {0, 2, 4, 4}, {0, 3, 9, 9}, 5},
    {"DivisionIntegerOnlyNone", "Division", 2, {0, 7, 8, 8}, {0, 7, 13, 13}, 0},
    {"DivisionIntegerOnlyCapsAt301", "Division", 2, {0, 1, 1, 1}, {0, 9, 999, 999}, 301},
    {"DivisionIntegerOnlyJustBelowCap", "Division", 2, {0, 1, 1, 1}, {0, 1, 300, 300}, 300},
    {"DivisionIntegerOnlyAboveCap", "Division", 2, {0, 1, 1, 1}, {0, 1, 302, 302}, 301},
    {"DivisionTablesDivisorTwo", "Division", 3, {0, 2, 1, 1}, {0, 2, 99, 99}, 11},
    {"DivisionTablesFromSix", "Division", 3, {0, 5, 30, 30}, {0, 5, 99, 99}, 6},
    {"DivisionTablesMultiplierAboveEleven", "Division", 3, {0, 1, 50, 50}, {0, 1, 99, 99}, 1},
    {"DivisionTablesDivisorThreeToTwenty", "Division", 3, {0, 3, 1, 1}, {0, 3, 20, 20}, 6},
    {"DivisionUnknownMode", "Division", 0, {0, 1, 1, 1}, {0, 9, 9, 9}, 0},
    {"MultiplicationTopNotShorter", "Multiplication", 1, {0, 1, 1, 1}, {0, 9, 9, 9}, 81},
    // Tops 99..10 take bottoms 1..99; top 9 lowers the limit to 9 for the tops 9..1.
    {"MultiplicationTopNotShorterEstimate",
     "Multiplication",
     1,
     {0, 1, 1, 1},
     {0, 10, 20, 20},
     20 + 9 * 9},
    {"MultiplicationNoRule", "Multiplication", 0, {0, 1, 1, 1}, {0, 9, 9, 9}, 81},
    {"MultiplicationAllowShorter", "Multiplication", 2, {0, 0, 0, 0}, {0, 9999, 9999, 9999}, 1001},
    {"VarietyIgnoresItsMix", "Variety", 3, {0, 0, 0, 0}, {0, 9, 9, 9}, 100},
    {"ExactlyThousandIsNotCapped", "Addition", 0, {0, 0, 0, 0}, {0, 99, 9, 9}, 1000},
    // Tops 10..109 each take the ten bottoms 0..9; one more top passes 1000.
    {"SubtractionExactlyThousand", "Subtraction", 0, {0, 10, 0, 0}, {0, 109, 9, 9}, 1000},
    {"SubtractionOneTopMore", "Subtraction", 0, {0, 10, 0, 0}, {0, 110, 9, 9}, 1001},
    // Dividends 10..109 each take the ten divisors 1..10.
    {"DivisionRemaindersExactlyThousand", "Division", 1, {0, 1, 10, 10}, {0, 10, 109, 109}, 1000},
    {"DivisionRemaindersOneDividendMore", "Division", 1, {0, 1, 9, 9}, {0, 10, 109, 109}, 1001},
    {"MultiplicationTopNotShorterExactlyThousand",
     "Multiplication",
     1,
     {0, 100, 1, 1},
     {0, 109, 100, 100},
     1000},
    {"MultiplicationTopNotShorterOneTopMore",
     "Multiplication",
     1,
     {0, 100, 1, 1},
     {0, 110, 100, 100},
     1001},
    // Only an option of 0 reads the bottom from slot 2; any other marks a middle number.
    {"AdditionOtherOptionReadsBottomFromSlotThree",
     "Addition",
     -1,
     {0, 0, 0, 0},
     {0, 9, 99, 4},
     50},
    {"OneOverThousandIsCapped", "Variety", 0, {0, 0, 0, 0}, {0, 1001, 0, 0}, 1001},
    {"UnknownType", "Sums", 0, {0, 0, 0, 0}, {0, 9, 9, 9}, 0},
};

class UniqueCount : public testing::TestWithParam<CountCase> {};

}  // namespace

TEST_P(UniqueCount, CountsAndCaps) {
    const CountCase& c = GetParam();
    EXPECT_EQ(countUniqueProblems(c.type, c.option, c.rangeMin, c.rangeMax), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, UniqueCount, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The integer-only count below the cap is exact: compare it with a pair-by-pair count.
TEST(UniqueCountIntegerDivision, MatchesPairByPairCountingBelowTheCap) {
    for (int lowDivisor = 1; lowDivisor <= 40; lowDivisor += 3)
        for (int highDividend = lowDivisor; highDividend <= 400; highDividend += 37) {
            const std::array<std::int16_t, 4> low = {0, static_cast<std::int16_t>(lowDivisor), 1,
                                                     1};
            const std::array<std::int16_t, 4> high = {0, static_cast<std::int16_t>(lowDivisor + 9),
                                                      static_cast<std::int16_t>(highDividend),
                                                      static_cast<std::int16_t>(highDividend)};
            int pairs = 0;
            for (int v = highDividend; v >= 1; --v)
                for (int t = lowDivisor; t <= lowDivisor + 9; ++t)
                    pairs += v % t == 0;
            EXPECT_EQ(countUniqueProblems("Division", 2, low, high), std::min(pairs, 301))
                << lowDivisor << " " << highDividend;
        }
}
