#pragma once

#include <string>
#include <string_view>

#include "model/worksheet_format.h"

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
int largestDigitCount(std::string_view problemType, int topDigits, int typeOption,
                      int bottomDigits);

// The across and down limits for the type and the size of its numbers; an unknown type gets
// empty limits (maximum 0).
PerPageLimits perPageLimits(std::string_view problemType, int topDigits, int typeOption,
                            int bottomDigits, int maxDigits);

// The outcome of validateFormat: valid, or the first bad field by its name ("acrossCount",
// "rangeMin[2]" ...) with a sentence saying what is wrong.
struct FormatCheck {
    bool valid = true;
    std::string badField;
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
