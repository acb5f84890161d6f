#pragma once

#include "model/worksheet_format.h"

namespace sumcraft {

class Console;

// How the range editor ended.
enum class RangeEditOutcome {
    Finished,           // the ranges, final digit counts, typeOption and uniqueCount are set
    ChooseDigitsAgain,  // Esc: the digit counts are to be chosen again; settings unchanged
};

// Lets the user overtype the minimum and maximum of every number in fields as wide as the digit
// counts in `settings` (problemType, topDigits, typeOption as the middle digit count of an
// addition, bottomDigits), checking every change; on Enter adjusts the ranges to the type, asks
// the type's option question, counts the unique problems and shows the count. Only finished
// ranges with at least one unique problem are written back.
RangeEditOutcome editRanges(Console& console, WorksheetFormat& settings);

}  // namespace sumcraft
