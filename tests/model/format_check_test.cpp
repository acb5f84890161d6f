#include "model/format_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace {

// Settings as the setup flow leaves them, one per type.
WorksheetFormat validFormat(std::string_view type) {
    WorksheetFormat format;
    format.problemType = std::string(type);
    format.acrossCount = 5;
    format.downCount = 10;
    format.topDigits = 2;
    format.bottomDigits = 2;
    format.rangeMin = {0, 0, 0, 0};
    format.rangeMax = {0, 99, 99, 99};
    format.uniqueCount = 1001;
    if (type == "Division") {
        format.typeOption = 1;
        format.topDigits = 1;
        format.rangeMin = {0, 1, 1, 1};
        format.rangeMax = {0, 9, 99, 99};
    } else if (type == "Variety") {
        format.typeOption = 4;
    }
    return format;
}

struct DamageCase {
    std::string_view name;
    std::string_view type;
    std::function<void(WorksheetFormat&)> damage;
    std::string_view badField;
};

const DamageCase kDamages[] = {
    {"UnknownType", "Addition", [](auto& f) { f.problemType = "Sums"; }, "problemType"},
    {"WrongCase", "Addition", [](auto& f) { f.problemType = "addition"; }, "problemType"},
    {"EmptyType", "Addition", [](auto& f) { f.problemType = ""; }, "problemType"},
    {"AcrossZero", "Addition", [](auto& f) { f.acrossCount = 0; }, "acrossCount"},
    {"AcrossFifty", "Subtraction", [](auto& f) { f.acrossCount = 50; }, "acrossCount"},
    {"AcrossTwo", "Subtraction", [](auto& f) { f.acrossCount = 2; }, "acrossCount"},
    {"DownTwelveForSubtraction", "Subtraction", [](auto& f) { f.downCount = 12; }, "downCount"},
    {"DownElevenForThreeNumbers", "Addition",
     [](auto& f) {
         f.typeOption = 2;
         f.downCount = 11;
     },
     "downCount"},
    {"AcrossNineForFourDigitMultiplication", "Multiplication",
     [](auto& f) {
         f.topDigits = 4;
         f.rangeMax[1] = 9999;
         f.acrossCount = 9;
     },
     "acrossCount"},
    {"AcrossSixForEightDivisionDigits", "Division",
     [](auto& f) {
         f.topDigits = 4;
         f.bottomDigits = 4;
         f.acrossCount = 6;
     },
     "acrossCount"},
    {"TopDigitsZero", "Addition", [](auto& f) { f.topDigits = 0; }, "topDigits"},
    {"BottomDigitsFive", "Addition", [](auto& f) { f.bottomDigits = 5; }, "bottomDigits"},
    {"AdditionOptionFive", "Addition", [](auto& f) { f.typeOption = 5; }, "typeOption"},
    {"SubtractionOptionOne", "Subtraction", [](auto& f) { f.typeOption = 1; }, "typeOption"},
    {"MultiplicationOptionThree", "Multiplication", [](auto& f) { f.typeOption = 3; },
     "typeOption"},
    {"DivisionOptionZero", "Division", [](auto& f) { f.typeOption = 0; }, "typeOption"},
    {"DivisionOptionFour", "Division", [](auto& f) { f.typeOption = 4; }, "typeOption"},
    {"VarietyOptionZero", "Variety", [](auto& f) { f.typeOption = 0; }, "typeOption"},
    {"NegativeMinimum", "Addition", [](auto& f) { f.rangeMin[1] = -1; }, "rangeMin[1]"},
    {"MaximumTenThousand", "Addition", [](auto& f) { f.rangeMax[1] = 10000; }, "rangeMax[1]"},
    {"MinAboveMax", "Addition", [](auto& f) { f.rangeMin[1] = 100; }, "rangeMin[1]"},
    {"MiddleMinAboveMax", "Addition",
     [](auto& f) {
         f.typeOption = 2;
         f.rangeMin[2] = 60;
         f.rangeMax[2] = 50;
     },
     "rangeMin[2]"},
    {"DivisorMinimumZero", "Division", [](auto& f) { f.rangeMin[1] = 0; }, "rangeMin[1]"},
    {"DividendMinimumZero", "Division",
     [](auto& f) {
         f.rangeMin[2] = 0;
         f.rangeMin[3] = 0;
     },
     "rangeMin[2]"},
    {"BottomCopyDiffers", "Subtraction", [](auto& f) { f.rangeMax[3] = 50; }, "rangeMax[3]"},
    {"UniqueCountZero", "Addition", [](auto& f) { f.uniqueCount = 0; }, "uniqueCount"},
    {"UniqueCountOverCap", "Addition", [](auto& f) { f.uniqueCount = 1002; }, "uniqueCount"},
    {"IntegerDivisionOverItsCap", "Division",
     [](auto& f) {
         f.typeOption = 2;
         f.uniqueCount = 302;
     },
     "uniqueCount"},
    {"RangesAllowNoSubtraction", "Subtraction",
     [](auto& f) {
         f.rangeMax[1] = 5;
         f.rangeMin[2] = f.rangeMin[3] = 10;
     },
     "uniqueCount"},
    {"RangesAllowNoIntegerDivision", "Division",
     [](auto& f) {
         f.typeOption = 2;
         f.rangeMin[1] = f.rangeMax[1] = 7;
         f.rangeMin[2] = f.rangeMin[3] = 8;
         f.rangeMax[2] = f.rangeMax[3] = 13;
         f.uniqueCount = 1;
     },
     "uniqueCount"},
};

class DamagedFormat : public testing::TestWithParam<DamageCase> {};

}  // namespace

TEST(ValidateFormat, AcceptsSettingsOfEveryType) {
    for (std::string_view type : kProblemTypeNames) {
        const FormatCheck check = validateFormat(validFormat(type));
        EXPECT_TRUE(check.valid) << type << ": " << check.badField << " " << check.message;
    }
    WorksheetFormat threeNumbers = validFormat("Addition");
    threeNumbers.typeOption = 1;
    threeNumbers.rangeMax[2] = 9;
    EXPECT_TRUE(validateFormat(threeNumbers).valid);
    WorksheetFormat padded = validFormat("Multiplication");
    padded.problemType = "Multiplication ";
    EXPECT_TRUE(validateFormat(padded).valid);
}

TEST_P(DamagedFormat, IsRefusedWithTheFieldNamed) {
    const DamageCase& c = GetParam();
    WorksheetFormat format = validFormat(c.type);
    c.damage(format);
    const FormatCheck check = validateFormat(format);
    EXPECT_FALSE(check.valid);
    EXPECT_EQ(check.badField, c.badField) << check.message;
    EXPECT_FALSE(check.message.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFormat, testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PerPageLimits, FollowTheTypeAndTheSizeOfTheNumbers) {
    struct Case {
        std::string_view type;
        int top, option, bottom;
        int acrossMax, downMax;
    };
    for (const Case c : {Case{"Addition", 2, 0, 2, 10, 11},
                         {"Addition", 2, 3, 2, 10, 10},
                         {"Subtraction", 4, 0, 4, 10, 11},
                         {"Multiplication", 3, 1, 2, 10, 11},
                         {"Multiplication", 4, 0, 1, 8, 11},
                         {"Variety", 1, 2, 4, 8, 11},
                         {"Division", 1, 1, 1, 10, 12},
                         {"Division", 1, 2, 2, 9, 12},
                         {"Division", 2, 1, 2, 8, 12},
                         {"Division", 2, 1, 3, 7, 12},
                         {"Division", 3, 1, 3, 6, 12},
                         {"Division", 3, 1, 4, 6, 12},
                         {"Division", 4, 1, 4, 5, 12},
                         {"Sums", 1, 0, 1, 0, 0}}) {
        const int maxDigits = largestDigitCount(c.type, c.top, c.option, c.bottom);
        const PerPageLimits limits = perPageLimits(c.type, c.top, c.option, c.bottom, maxDigits);
        EXPECT_EQ(limits.acrossMax, c.acrossMax) << c.type << c.top << c.bottom;
        EXPECT_EQ(limits.downMax, c.downMax) << c.type << c.top << c.bottom;
        EXPECT_EQ(limits.acrossMin, 3);
        EXPECT_EQ(limits.downMin, 3);
    }
}

TEST(LargestDigitCount, CountsTheMiddleOnlyForThreeNumberAddition) {
    EXPECT_EQ(largestDigitCount("Addition", 1, 4, 2), 4);
    EXPECT_EQ(largestDigitCount("Multiplication", 1, 2, 3), 3);
    EXPECT_EQ(largestDigitCount("Variety", 2, 4, 1), 2);
}
