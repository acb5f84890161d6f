#pragma once

#include <string>
#include <string_view>

#include "model/worksheet_format.h"

namespace sumcraft {

// Limits of the problems across and down a page, and the check of a whole set of settings.

// Inclusive limits of the problems across and down a page.
struct PerPageLimits {
    int acrossMin = 3;
    int acrossMax = 0;
    int downMin = 3;
    int downMax = 0;
};

// The largest digit count among the numbers of a problem (the middle one counts only for a
// three-number addition).
int largestDigitCount(ProblemType type, int topDigits, int typeOption, int bottomDigits);

// The across and down limits for the type and the size of its numbers.
PerPageLimits perPageLimits(ProblemType type, int topDigits, int typeOption, int bottomDigits,
                            int maxDigits);

// The fields a check can find bad: the saved format's place, then the fields of the settings
// (a range field for each slot 1..3).
enum class FormatField {
    None,
    Slot,
    ProblemType,
    AcrossCount,
    DownCount,
    TopDigits,
    TypeOption,
    BottomDigits,
    Regrouping,
    RangeMin1,
    RangeMin2,
    RangeMin3,
    RangeMax1,
    RangeMax2,
    RangeMax3,
    UniqueCount,
};

// The field's name as the messages write it: "acrossCount", "rangeMin[2]"; empty for None.
std::string_view formatFieldName(FormatField field);

// The outcome of validateFormat: valid, or the first bad field with a sentence saying what is
// wrong (the sentence names the field as formatFieldName does).
struct FormatCheck {
    bool valid = true;
    FormatField badField = FormatField::None;
    std::string message;
};

// What a refused check says, the bad field named first: "rangeMin[1] 0 is outside 1 to 9999".
std::string refusalText(const FormatCheck& check);

// Checks the settings (the name aside) and reports the first bad field: they pass only as the
// setup flow makes them (type, digit counts and option in their ranges; a regrouping choice only
// for an addition or a subtraction; ranges in 0..9999 with the minimum not above the maximum;
// digit counts those of the maximums; across and down within the page limits; the type's range
// rules and option as the range editor leaves them; the count the ranges give under the
// regrouping choice). Settings that pass can be generated from and printed without fault.
FormatCheck validateFormat(const WorksheetFormat& settings);

}  // namespace sumcraft
