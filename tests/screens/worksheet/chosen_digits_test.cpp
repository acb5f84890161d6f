#include <string_view>

#include "model/worksheet_format.h"
#include "screens/worksheet/range_editor.h"
#include "support/case_name.h"
#include "support/screen_test.h"

namespace sumcraft {

// The digit counts a format keeps are those of the maximums the user chose, not the widths of
// the fields the ranges were typed in.

namespace {

struct ChosenDigitsCase {
    std::string_view name;
    ProblemType type;
    int topDigits, typeOption, bottomDigits;  // the field widths
    bool toSecondRow;                         // the digits are typed on row 2
    std::string_view digits;                  // typed over the minimum, then the maximum
    int keptTop, keptOption, keptBottom;
};

constexpr ChosenDigitsCase kCases[] = {
    {"TopLoweredTo099", ProblemType::Addition, 3, 0, 3, false, "000099", 2, 0, 3},
    {"BottomLoweredTo009", ProblemType::Subtraction, 3, 0, 3, true, "000009", 3, 0, 1},
    {"MiddleLoweredTo099", ProblemType::Addition, 2, 3, 2, true, "000099", 2, 2, 2},
};

class ChosenDigits : public ScreenTest, public ::testing::WithParamInterface<ChosenDigitsCase> {};

}  // namespace

TEST_P(ChosenDigits, FollowTheMaximumsChosen) {
    const ChosenDigitsCase& c = GetParam();
    if (c.toSecondRow)
        press(keys::Scan::Down);
    type(c.digits);
    press(keys::kEnter);  // the ranges are finished
    press('A');           // any regrouping
    press(keys::kEnter);  // and the count is accepted
    WorksheetFormat format;
    format.problemType = c.type;
    format.topDigits = static_cast<std::int16_t>(c.topDigits);
    format.typeOption = static_cast<std::int16_t>(c.typeOption);
    format.bottomDigits = static_cast<std::int16_t>(c.bottomDigits);
    ASSERT_EQ(editRanges(console, format), RangeEditOutcome::Finished);
    EXPECT_EQ(format.topDigits, c.keptTop);
    EXPECT_EQ(format.typeOption, c.keptOption);
    EXPECT_EQ(format.bottomDigits, c.keptBottom);
    const WorksheetFormat stored = decodeFormat(encodeFormat(format)).settings;
    EXPECT_EQ(stored.topDigits, c.keptTop);
    EXPECT_EQ(stored.typeOption, c.keptOption);
    EXPECT_EQ(stored.bottomDigits, c.keptBottom);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChosenDigits, ::testing::ValuesIn(kCases), CaseName());

}  // namespace sumcraft
