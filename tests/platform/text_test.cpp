/*
 * Pins two text helpers: trimming strips blanks but keeps a leading tab, and fitting gives exactly
 * the asked width.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

TEST(TrimBlanks, RemovesOnlyOuterBlanks) {
    EXPECT_EQ(trimBlanks("  Addition   "), "Addition");
    EXPECT_EQ(trimBlanks("two  words"), "two  words");
    EXPECT_EQ(trimBlanks("     "), "");
    EXPECT_EQ(trimBlanks(""), "");
    EXPECT_EQ(trimBlanks("\tx "), "\tx");
}

TEST(FitToWidth, PadsWithBlanksOrCuts) {
    EXPECT_EQ(fitToWidth("abc", 5), "abc  ");
    EXPECT_EQ(fitToWidth("abcdef", 4), "abcd");
    EXPECT_EQ(fitToWidth("", 3), "   ");
}
