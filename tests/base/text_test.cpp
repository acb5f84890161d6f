/*
 * Settles what the small text helpers take for a blank, a letter and a control byte. For trimming
 * and for isBlank only the space byte is a blank; a tab is content. Case is ignored for ASCII
 * letters alone, and escaping leaves bytes above ASCII as they are, so both UTF-8 and code-page
 * text pass through unchanged.
 */
#include "base/text.h"

#include <gtest/gtest.h>

namespace sumcraft {

TEST(TrimBlanks, RemovesOnlyOuterBlanks) {
    EXPECT_EQ(trimBlanks("  Addition   "), "Addition");
    EXPECT_EQ(trimBlanks("two  words"), "two  words");
    EXPECT_EQ(trimBlanks("     "), "");
    EXPECT_EQ(trimBlanks(""), "");
    EXPECT_EQ(trimBlanks("\tx "), "\tx");
}

TEST(WithoutTrailingBlanks, KeepsLeadingBlanksAndTabs) {
    EXPECT_EQ(withoutTrailingBlanks("  Reset,27,69   "), "  Reset,27,69");
    // The blank after the tab goes, and the tab then stops the trimming.
    EXPECT_EQ(withoutTrailingBlanks("x\t "), "x\t");
    EXPECT_EQ(withoutTrailingBlanks("    "), "");
    EXPECT_EQ(withoutTrailingBlanks(""), "");
}

TEST(IsBlank, OnlyTheBlankByteCounts) {
    EXPECT_TRUE(isBlank(""));
    EXPECT_TRUE(isBlank("   "));
    EXPECT_FALSE(isBlank("  a "));
    EXPECT_FALSE(isBlank(" \t "));
}

TEST(FitToWidth, PadsWithBlanksOrCuts) {
    EXPECT_EQ(fitToWidth("abc", 5), "abc  ");
    EXPECT_EQ(fitToWidth("abcdef", 4), "abcd");
    EXPECT_EQ(fitToWidth("", 3), "   ");
}

TEST(EqualsIgnoringCase, OnlyTheCaseOfAsciiLettersMayDiffer) {
    EXPECT_TRUE(equalsIgnoringCase("A4", "a4"));
    EXPECT_TRUE(equalsIgnoringCase("Application/JSON", "application/json"));
    EXPECT_TRUE(equalsIgnoringCase("", ""));
    EXPECT_FALSE(equalsIgnoringCase("a4", "a4 "));
    EXPECT_FALSE(equalsIgnoringCase("letter", "lettre"));
    // "[" is 0x5b and "{" is 0x7b: they differ only in the bit that separates "A" from "a", so
    // comparing with that bit masked out would wrongly match them.
    EXPECT_FALSE(equalsIgnoringCase("[", "{"));        // one apart from a letter's case bit
    EXPECT_FALSE(equalsIgnoringCase("\xc9", "\xe9"));  // code-page letters are not ASCII
}

TEST(EscapeControls, ControlBytesStandEscapedAndEverythingElseAsItWas) {
    EXPECT_EQ(escapeControls("plain text"), "plain text");
    // Each control byte becomes \x and two hex digits, the leading zero included.
    EXPECT_EQ(escapeControls("a\nb\r\tc"), "a\\x0ab\\x0d\\x09c");
    EXPECT_EQ(escapeControls("\x1b[2J\x07\x7f"), "\\x1b[2J\\x07\\x7f");
    // The length is given because a zero byte would otherwise end the text.
    EXPECT_EQ(escapeControls(std::string_view("\0x", 2)), "\\x00x");
    EXPECT_EQ(escapeControls("\xc3\xbc \x81"), "\xc3\xbc \x81");  // UTF-8 and code-page letters
    EXPECT_EQ(escapeControls(""), "");
}

}  // namespace sumcraft
