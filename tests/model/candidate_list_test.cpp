/*
 * Checks the order, the length limit and the regrouping filter of the lists that
 * buildCandidateList makes. entriesOf copies a list into a vector, so that one comparison covers
 * both content and order. The expected side comes from a table written by hand, from a plain walk
 * over every pair, or from filtering a list built without a regrouping choice. That last way needs
 * spaces small enough for the unfiltered list to be whole, because listing stops at 201 entries.
 * The huge space is checked by its count and by the properties of its entries.
 */
#include "model/candidate_list.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string_view>
#include <tuple>
#include <vector>

#include "model/regrouping.h"
#include "support/case_name.h"
#include "support/model_printers.h"

namespace sumcraft {

namespace {

using Entries = std::vector<CandidateEntry>;

Entries entriesOf(const CandidateList& list) {
    Entries entries;
    // Entries are numbered from 1, and entry(0) throws, so the loop runs up to and including
    // size().
    for (int k = 1; k <= list.size(); ++k)
        entries.push_back(list.entry(k));
    return entries;
}

struct OrderCase {
    std::string_view name;
    ProblemType type;
    int option;
    // Slot 1 is the top's range and slot 3 the bottom's. Slot 2 is the middle's range for
    // additions with an option above 0. The two-number cases repeat the bottom there, except
    // VarietyHasNoMiddle, whose 7 in slot 2 must not show up in the list.
    std::array<std::int16_t, 4> rangeMin;
    std::array<std::int16_t, 4> rangeMax;
    Entries expected;  // (top, middle, bottom)
};

// In division entries the top is the divisor and the bottom the dividend. DivisionIntegerOnly
// walks dividends 9 down to 4 with divisors 2 and 3: 9 keeps 3, 8 keeps 2, 6 keeps both, 4 keeps
// 2, while 7 and 5 drop out. In MultiplicationTopNotShorter the top 10 takes bottoms 8 to 11, but
// the one-digit top 9 takes just 8 and 9.
const OrderCase kOrders[] = {
    {"MultiplicationTopsDownBottomsUp",
     ProblemType::Multiplication,
     0,
     {0, 2, 1, 1},
     {0, 3, 2, 2},
     {{3, 0, 1}, {3, 0, 2}, {2, 0, 1}, {2, 0, 2}}},
    {"MultiplicationTopNotShorter",
     ProblemType::Multiplication,
     1,
     {0, 9, 8, 8},
     {0, 10, 11, 11},
     {{10, 0, 8}, {10, 0, 9}, {10, 0, 10}, {10, 0, 11}, {9, 0, 8}, {9, 0, 9}}},
    {"AdditionTopsUpBottomsUp",
     ProblemType::Addition,
     0,
     {0, 1, 3, 3},
     {0, 2, 4, 4},
     {{1, 0, 3}, {1, 0, 4}, {2, 0, 3}, {2, 0, 4}}},
    {"AdditionMiddleInnermost",
     ProblemType::Addition,
     1,
     {0, 1, 5, 3},
     {0, 1, 6, 4},
     {{1, 5, 3}, {1, 6, 3}, {1, 5, 4}, {1, 6, 4}}},
    {"VarietyHasNoMiddle",
     ProblemType::Variety,
     4,
     {0, 1, 7, 1},
     {0, 2, 7, 1},
     {{1, 0, 1}, {2, 0, 1}}},
    {"SubtractionBottomUpToTop",
     ProblemType::Subtraction,
     0,
     {0, 2, 1, 1},
     {0, 3, 3, 3},
     {{3, 0, 1}, {3, 0, 2}, {3, 0, 3}, {2, 0, 1}, {2, 0, 2}}},
    {"DivisionRemaindersDividendsDown",
     ProblemType::Division,
     1,
     {0, 1, 1, 1},
     {0, 2, 3, 3},
     {{1, 0, 3}, {2, 0, 3}, {1, 0, 2}, {2, 0, 2}, {1, 0, 1}}},
    {"DivisionIntegerOnly",
     ProblemType::Division,
     2,
     {0, 2, 4, 4},
     {0, 3, 9, 9},
     {{3, 0, 9}, {2, 0, 8}, {2, 0, 6}, {3, 0, 6}, {2, 0, 4}}},
    {"DivisionTablesThreeOverOneTo99",
     ProblemType::Division,
     3,
     {0, 3, 1, 1},
     {0, 3, 99, 99},
     {{3, 0, 3},
      {3, 0, 6},
      {3, 0, 9},
      {3, 0, 12},
      {3, 0, 15},
      {3, 0, 18},
      {3, 0, 21},
      {3, 0, 24},
      {3, 0, 27},
      {3, 0, 30},
      {3, 0, 33}}},
    {"DivisionTablesThreeOverOneTo20",
     ProblemType::Division,
     3,
     {0, 3, 1, 1},
     {0, 3, 20, 20},
     {{3, 0, 3}, {3, 0, 6}, {3, 0, 9}, {3, 0, 12}, {3, 0, 15}, {3, 0, 18}}},
    {"DivisionTablesThreeOver50To99",
     ProblemType::Division,
     3,
     {0, 3, 50, 50},
     {0, 3, 99, 99},
     {{3, 0, 51}}},
    {"DivisionTablesSkipDivisorZero",
     ProblemType::Division,
     3,
     {0, 0, 1, 1},
     {0, 1, 2, 2},
     {{1, 0, 1}, {1, 0, 2}}},
};

class CandidateOrder : public testing::TestWithParam<OrderCase> {};

}  // namespace

TEST_P(CandidateOrder, ListsInTheTypesOrder) {
    const OrderCase& c = GetParam();
    EXPECT_EQ(entriesOf(buildCandidateList(c.type, c.option, c.rangeMin, c.rangeMax)), c.expected);
}

// The last argument makes the test names. GoogleTest wants them unique and made of letters, digits
// and underscores, so a new case needs a name of that form.
INSTANTIATE_TEST_SUITE_P(Cases, CandidateOrder, testing::ValuesIn(kOrders), CaseName());

TEST(CandidateList, StopsAtTheTwoHundredAndFirstEntry) {
    // 21 tops by 10 bottoms are 210 problems: listing stops at 201 and the list is not dealt.
    const CandidateList tooMany =
        buildCandidateList(ProblemType::Addition, 0, {0, 0, 0, 0}, {0, 20, 9, 9});
    EXPECT_EQ(tooMany.size(), 201);
    EXPECT_TRUE(tooMany.full());
    EXPECT_FALSE(tooMany.usable());
    // Tops 0 to 19 fill the first 200 entries with ten bottoms each, so entry 201 opens top 20.
    EXPECT_EQ(tooMany.entry(201), (CandidateEntry{20, 0, 0}));
    const CandidateList twoHundred =
        buildCandidateList(ProblemType::Addition, 0, {0, 0, 0, 0}, {0, 19, 9, 9});
    EXPECT_EQ(twoHundred.size(), 200);
    EXPECT_TRUE(twoHundred.usable());
    EXPECT_THROW(twoHundred.entry(0), std::out_of_range);
    // Valid in the list above, but one past the end of this one.
    EXPECT_THROW(twoHundred.entry(201), std::out_of_range);
}

// The integer-only listing walks the multiples of each divisor; it must keep the order of a
// plain walk over the dividends from the maximum down and their divisors from the minimum up.
TEST(CandidateList, IntegerDivisionMatchesAPlainWalk) {
    struct Ranges {
        std::int16_t divisorLow, divisorHigh, dividendLow, dividendHigh;
    };
    // The ranges cover both sides of the limit: divisor 1 over 1 to 300 has 300 problems and is
    // cut at 201, while 100 and 101 up to 9999 have 99 multiples each, 198 in all, and stay whole.
    // Divisors from 5000 up have no second multiple below 10000.
    for (const Ranges r : {Ranges{1, 9, 1, 99},
                           {2, 60, 30, 720},
                           {7, 9999, 9000, 9999},
                           {1, 1, 1, 300},
                           {36, 36, 1, 1500},
                           {5, 100, 7560, 7560},
                           {100, 101, 100, 9999},
                           {5000, 5190, 5000, 9999},
                           {3, 50, 1, 40}}) {
        Entries plain;
        // Both loops stop at 201 entries, as the list does; without that, the longer spaces would
        // differ in length alone.
        for (int dividend = r.dividendHigh; dividend >= r.dividendLow && plain.size() < 201;
             --dividend)
            for (int divisor = r.divisorLow;
                 divisor <= r.divisorHigh && divisor <= dividend && plain.size() < 201; ++divisor)
                if (dividend % divisor == 0)
                    plain.push_back({static_cast<std::int16_t>(divisor), 0,
                                     static_cast<std::int16_t>(dividend)});
        // Option 2 asks for division without remainders. The dividend range goes into slots 2 and
        // 3 alike.
        const CandidateList list = buildCandidateList(
            ProblemType::Division, 2, {0, r.divisorLow, r.dividendLow, r.dividendLow},
            {0, r.divisorHigh, r.dividendHigh, r.dividendHigh});
        EXPECT_EQ(entriesOf(list), plain) << r.divisorLow << ".." << r.divisorHigh << " over "
                                          << r.dividendLow << ".." << r.dividendHigh;
    }
}

namespace {

bool regroups(ProblemType type, bool threeNumbers, const CandidateEntry& e) {
    if (type == ProblemType::Subtraction)
        return subtractionRegroups(e.top, e.bottom);
    // The middle comes last so that a span of two leaves it out.
    const std::array<int, 3> addends{e.top, e.bottom, e.middle};
    return additionRegroups(std::span<const int>(addends.data(), threeNumbers ? 3 : 2));
}

// Holds no expected entries: the test derives them from the unfiltered list.
struct RegroupingListCase {
    ProblemType type;
    int option;
    std::array<std::int16_t, 4> rangeMin;
    std::array<std::int16_t, 4> rangeMax;
};

// Spaces of at most 200 problems, so that the list of every problem is whole.
constexpr RegroupingListCase kRegroupingLists[] = {
    {ProblemType::Addition, 0, {0, 0, 5, 5}, {0, 19, 13, 13}},
    {ProblemType::Addition, 0, {0, 95, 0, 0}, {0, 104, 19, 19}},
    {ProblemType::Addition, 1, {0, 0, 0, 5}, {0, 4, 9, 8}},
    {ProblemType::Subtraction, 0, {0, 10, 0, 0}, {0, 29, 9, 9}},
    {ProblemType::Subtraction, 0, {0, 95, 90, 90}, {0, 110, 100, 100}},
};

}  // namespace

TEST(CandidateList, ARegroupingChoiceLeavesOutWhatMissesItInTheSameOrder) {
    for (const RegroupingListCase& c : kRegroupingLists) {
        const bool threeNumbers = c.option > 0;
        const Entries all = entriesOf(buildCandidateList(c.type, c.option, c.rangeMin, c.rangeMax));
        // A list of 201 may have been cut short, and filtering it would then miss problems that
        // the filtered listing still reaches.
        ASSERT_LE(all.size(), 200u);
        for (const Regrouping regrouping : {Regrouping::None, Regrouping::EveryProblem}) {
            Entries expected;
            for (const CandidateEntry& e : all)
                if (keepsRegrouping(regrouping, regroups(c.type, threeNumbers, e)))
                    expected.push_back(e);
            // Two empty lists would compare equal and prove nothing.
            EXPECT_FALSE(expected.empty());
            EXPECT_EQ(
                entriesOf(buildCandidateList(c.type, c.option, c.rangeMin, c.rangeMax, regrouping)),
                expected)
                << c.type << " " << c.rangeMin[1] << ".." << c.rangeMax[1] << " "
                << regroupingName(regrouping);
        }
    }
}

// 165 sums without a carry among 10^8 x 9 triples: found at once, in order.
TEST(CandidateList, FindsTheFewProblemsThatKeepTheChoiceInAHugeSpace) {
    // The bottom's leading 999 leaves no room in the upper places, so top and middle are single
    // digits whose sum is at most 9 minus the bottom's last digit. For 9991 that gives 45 pairs,
    // for 9992 36, down to 1 for 9999: 165 together.
    const CandidateList list = buildCandidateList(ProblemType::Addition, 4, {0, 0, 0, 9991},
                                                  {0, 9999, 9999, 9999}, Regrouping::None);
    ASSERT_EQ(list.size(), 165);
    const Entries entries = entriesOf(list);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CandidateEntry& e = entries[i];
        EXPECT_FALSE(regroups(ProblemType::Addition, true, e))
            << e.top << " " << e.middle << " " << e.bottom;
        EXPECT_GE(e.bottom, 9991);
        if (i > 0) {
            const CandidateEntry& before = entries[i - 1];
            // The middle varies fastest, then the bottom, then the top. The strict comparison
            // rules out duplicates too.
            EXPECT_LT(std::tie(before.top, before.bottom, before.middle),
                      std::tie(e.top, e.bottom, e.middle));
        }
    }
}

}  // namespace sumcraft
