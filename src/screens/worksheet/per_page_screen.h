#pragma once

#include "model/problem_type.h"

namespace sumcraft {

class Console;

// The problems across and down a worksheet page.
struct PerPageCounts {
    int acrossCount = 0;
    int downCount = 0;
};

// Asks how many problems go across and down a page within the limits of the type and its
// digit counts, previews the page with one sign per problem and the total, and returns the two
// answers once the user confirms with Enter (Esc asks both again; there is no cancel).
PerPageCounts choosePerPage(Console& console, ProblemType type, int topDigits, int typeOption,
                            int bottomDigits, int maxDigits);

}  // namespace sumcraft
