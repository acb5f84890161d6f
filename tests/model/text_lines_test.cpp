/*
 * Checks how text is split into lines at CR, taking an LF right after it along and dropping NUL
 * characters, and how lines are joined with CR LF.
 */
#include "model/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace sumcraft {

namespace {

TEST(TextLines, CrLfBareCrAndNulReadAlike) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the text past its NUL.
    EXPECT_EQ(splitTextLines("one\r\ntwo\rth\0ree\r\n\r\nlast"sv, 99),
              (std::vector<std::string>{"one", "two", "three", "", "last"}));
    EXPECT_EQ(splitTextLines(std::string_view("a\r\nb\r\n")), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(splitTextLines("").empty());
    // The limit cuts off 3 and 4.
    EXPECT_EQ(splitTextLines("1\r2\r3\r4\r", 2), (std::vector<std::string>{"1", "2"}));
    // An LF not after a CR is part of the line.
    EXPECT_EQ(splitTextLines("a\nb\r\n\nc"), (std::vector<std::string>{"a\nb", "\nc"}));
    EXPECT_EQ(joinTextLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

}  // namespace

}  // namespace sumcraft
