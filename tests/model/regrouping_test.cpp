#include "model/regrouping.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

namespace sumcraft {

namespace {

// Addition rows hold two or three numbers and are passed whole; a subtraction row needs at least
// two, since its test reads entries 0 and 1 by index.
struct RuleCase {
    std::string_view why;
    std::vector<int> numbers;  // the addends, or top and bottom
    bool regroups;
};

// Many of these carry or borrow only above the units, or only through the middle number, where
// a check of the units of the top and bottom alone goes wrong.
const RuleCase kAdditions[] = {
    {"units carry", {15, 17}, true},
    {"units and tens carry", {105, 95}, true},
    {"tens only", {50, 60}, true},
    {"thousands only", {5000, 5000}, true},
    {"hundreds only, units add to 9", {514, 585}, true},
    {"every column 9, nothing carries", {4444, 5555}, false},
    {"one addend zero", {9999, 0}, false},
    {"zeros", {0, 0}, false},
    {"short under long", {7, 2992}, false},
    {"units carry only with the middle number", {4, 3, 3}, true},
    {"tens carry only with the middle number", {30, 50, 20}, true},
    {"three numbers, no column reaches 10", {123, 456, 320}, false},
    {"middle number alone makes nothing carry", {0, 999, 0}, false},
};

// One top digit below the digit under it is enough: 105 - 51 has units 5 over 1, but tens 0 over
// 5.
const RuleCase kSubtractions[] = {
    {"units borrow", {100, 1}, true},
    {"borrow through every column", {1000, 999}, true},
    {"tens only, units fine", {105, 51}, true},
    {"thousands minus a two-digit number", {1000, 10}, true},
    {"every digit at least the bottom's", {9876, 5432}, false},
    {"equal numbers", {555, 555}, false},
    {"minus zero", {1000, 0}, false},
    {"short bottom under the units", {109, 9}, false},
};

}  // namespace

TEST(RegroupingRule, AdditionRegroupsWhenAnyColumnReachesTen) {
    for (const RuleCase& c : kAdditions)
        EXPECT_EQ(additionRegroups(c.numbers), c.regroups) << c.why;
}

TEST(RegroupingRule, SubtractionRegroupsWhenAnyColumnMustBorrow) {
    for (const RuleCase& c : kSubtractions)
        EXPECT_EQ(subtractionRegroups(c.numbers[0], c.numbers[1]), c.regroups) << c.why;
}

TEST(RegroupingRule, ChoicesKeepTheirProblemsAndNamesFollowTheStoredValue) {
    EXPECT_TRUE(keepsRegrouping(Regrouping::Any, true));
    EXPECT_TRUE(keepsRegrouping(Regrouping::Any, false));
    EXPECT_TRUE(keepsRegrouping(Regrouping::None, false));
    EXPECT_FALSE(keepsRegrouping(Regrouping::None, true));
    EXPECT_TRUE(keepsRegrouping(Regrouping::EveryProblem, true));
    EXPECT_FALSE(keepsRegrouping(Regrouping::EveryProblem, false));
    // The casts tie the numbers 0, 1 and 2 to their names; a value just outside them gives an
    // empty name.
    EXPECT_EQ(regroupingName(static_cast<Regrouping>(0)), "Any");
    EXPECT_EQ(regroupingName(static_cast<Regrouping>(1)), "None");
    EXPECT_EQ(regroupingName(static_cast<Regrouping>(2)), "Every problem");
    EXPECT_EQ(regroupingName(static_cast<Regrouping>(3)), "");
    EXPECT_EQ(regroupingName(static_cast<Regrouping>(-1)), "");
}

// The rule, column by column, as a teacher checks it.
bool regroupsByHand(const std::vector<int>& numbers, bool subtraction) {
    for (int place = 1; place <= 1000; place *= 10) {
        int column = 0;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const int digit = numbers[i] / place % 10;
            column += subtraction && i > 0 ? -digit : digit;
        }
        if (subtraction ? column < 0 : column >= 10)
            return true;
    }
    return false;
}

// Numbers 37 apart and the edges of every digit count, in pairs and in triples with a third made
// from the pair: every one agrees with the column-by-column check.
TEST(RegroupingRule, AgreesWithTheColumnByColumnCheckOverManyNumbers) {
    std::vector<int> numbers;
    for (int value = 0; value <= 9999; value += 37)
        numbers.push_back(value);
    for (const int edge : {9, 10, 99, 100, 999, 1000, 5555, 4444, 9999})
        numbers.push_back(edge);
    for (const int a : numbers)
        for (const int b : numbers) {
            const std::array<int, 2> pair{a, b};
            ASSERT_EQ(additionRegroups(pair), regroupsByHand({a, b}, false)) << a << " + " << b;
            if (a >= b) {
                ASSERT_EQ(subtractionRegroups(a, b), regroupsByHand({a, b}, true))
                    << a << " - " << b;
            }
            const int c = (a * 7 + b * 3) % 10000;
            const std::array<int, 3> triple{a, b, c};
            ASSERT_EQ(additionRegroups(triple), regroupsByHand({a, b, c}, false))
                << a << " + " << b << " + " << c;
        }
}

}  // namespace sumcraft
