/*
 * Checks how a comma-separated line is split into a name and numeric codes, and which codes count
 * as bytes.
 */
#include "model/code_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sumcraft {

namespace {

struct CodeLineCase {
    std::string line;
    std::string name;
    std::vector<long> codes;
};

// Blanks inside a field are dropped, so "8 7" is 87. An empty or non-numeric field is 0, even
// after a trailing comma. Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
const CodeLineCase kCases[] = {
    {"Reset,27,,10", "Reset", {27, 0, 10}},
    {"Reset,27,", "Reset", {27, 0}},
    {"Wide, 27 , 8 7", "Wide", {27, 87}},
    {"Letter,A,x9", "Letter", {0, 0}},
    {"Digits then text,12ab", "Digits then text", {12}},
    {"Big,256,-1,300", "Big", {256, -1, 300}},
    {"Half,2.5,3.5,0.5", "Half", {2, 4, 0}},
    {"Bare name", "Bare name", {}},
    {"", "", {}},
    {",1,2", "", {1, 2}},
    {"Lone comma,", "Lone comma", {0}},
};

class CodeLineTest : public ::testing::TestWithParam<CodeLineCase> {};

TEST_P(CodeLineTest, SplitsNameAndFieldValues) {
    const CodeLineCase& c = GetParam();
    const CodeLine parsed = parseCodeLine(c.line);
    EXPECT_EQ(parsed.name, c.name);
    EXPECT_EQ(parsed.codes, c.codes);
    EXPECT_EQ(codeLineName(c.line), c.name);
}

INSTANTIATE_TEST_SUITE_P(Lines, CodeLineTest, ::testing::ValuesIn(kCases));

TEST(CodeLineBytes, OnlyValuesZeroTo255AreBytes) {
    EXPECT_TRUE(isByteCode(0));
    EXPECT_TRUE(isByteCode(255));
    EXPECT_FALSE(isByteCode(256));
    EXPECT_FALSE(isByteCode(-1));
    // A value far beyond the range of long must not turn into a byte by conversion.
    EXPECT_FALSE(isByteCode(codeFieldValue("1e300")));
    EXPECT_EQ(codeFieldValue("254.6"), 255);
}

}  // namespace

}  // namespace sumcraft
