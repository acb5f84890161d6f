/*
 * Fixes how numbers become text and text becomes a number. Integers and reals keep a place for the
 * sign, a blank when the number is not negative, while pictures set the width and the decimals
 * themselves. Two rounding rules live side by side: pictures round a half away from zero,
 * roundHalfEven to the even neighbour.
 */
#include "base/number_text.h"

#include <gtest/gtest.h>

namespace sumcraft {

namespace {

TEST(NumberText, IntegerItemsAndJoinedIntegers) {
    // An item also ends in a blank; a joined integer keeps only the sign's place.
    EXPECT_EQ(integerItem(53), " 53 ");
    EXPECT_EQ(integerItem(-7), "-7 ");
    EXPECT_EQ(integerItem(0), " 0 ");
    EXPECT_EQ(joinedInteger(53), " 53");
    EXPECT_EQ(joinedInteger(-120), "-120");
}

TEST(NumberText, RealsUseTheirShortestDigits) {
    struct Case {
        double value;
        const char* text;
    };
    // A fraction below one has no zero before its point.
    const Case cases[] = {{0.25, " .25"},          {8.0, " 8"},     {-2.5, "-2.5"},
                          {8.571428, " 8.571428"}, {100.0, " 100"}, {0.1, " .1"}};
    for (const auto& c : cases)
        EXPECT_EQ(realText(c.value), c.text) << c.value;
    EXPECT_EQ(realText(1.0 / 3.0, false), " .3333333333333333");
    // A 4-byte real shows at most 7 significant digits, rounded; an 8-byte one at most 16.
    const Case rounded[] = {{1.0 / 3.0, " .3333333"},      {2.0 / 3.0, " .6666667"},
                            {-1.0 / 3.0, "-.3333333"},     {100.0 / 3.0, " 33.33333"},
                            {0.001 / 3.0, " .0003333333"}, {16777217.0, " 16777220"}};
    for (const auto& c : rounded)
        EXPECT_EQ(realText(c.value), c.text) << c.value;
    // The sum is stored as 0.30000000000000004; at 16 digits the tail rounds away.
    EXPECT_EQ(realText(0.1 + 0.2, false), " .3");
}

TEST(NumberText, PicturesRightAlignAndRound) {
    EXPECT_EQ(pictureText("##", 5), " 5");
    EXPECT_EQ(pictureText("##   ", 5), " 5   ");
    EXPECT_EQ(pictureText("####.###", 2.5), "   2.500");
    EXPECT_EQ(pictureText("#.###", 8.5714), "8.571");
    EXPECT_EQ(pictureText("#.###", 0.0005), "0.001");  // a half goes away from zero
    EXPECT_EQ(pictureText("Page ##", 3), "Page  3");
}

TEST(NumberText, LeadingNumberOfTypedText) {
    struct Case {
        const char* text;
        double value;
    };
    // Reading stops at the first character that does not fit: "0x10" gives the 0 before the x.
    // Hexadecimal and "inf", which strtod would accept, must not count.
    const Case cases[] = {{"12", 12},  {" 9.5", 9.5}, {"8.5xyz", 8.5}, {"abc", 0}, {"", 0},
                          {".5", 0.5}, {"-3", -3},    {"0x10", 0},     {"inf", 0}, {"1e2", 100}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << c.text;
}

TEST(NumberText, RoundingGoesToTheEvenNeighbourAtAHalf) {
    EXPECT_EQ(roundHalfEven(9.5), 10);
    EXPECT_EQ(roundHalfEven(8.5), 8);
    EXPECT_EQ(roundHalfEven(2.4), 2);
    EXPECT_EQ(roundHalfEven(2.6), 3);
    EXPECT_EQ(roundHalfEven(-0.5), 0);
}

}  // namespace

}  // namespace sumcraft
