#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/number_range.h"
#include "model/unique_count.h"
#include "model/worksheet_format.h"

// Settings as the range editor leaves them: digit counts of the maximums, the bottom range in
// slots 2 and 3 (the middle in slot 2 for a three-number addition, whose option is then the
// middle's digit count) and the unique count of the ranges.
inline WorksheetFormat editedSettings(ProblemType type, int option, NumberRange top,
                                      NumberRange bottom, int across, int down,
                                      NumberRange middle = {}) {
    const auto value = [](int number) { return static_cast<std::int16_t>(number); };
    WorksheetFormat s;
    s.problemType = type;
    s.acrossCount = value(across);
    s.downCount = value(down);
    const bool threeNumbers = type == ProblemType::Addition && option > 0;
    s.typeOption = value(threeNumbers ? digitCount(middle.high) : option);
    s.topDigits = value(digitCount(top.high));
    s.bottomDigits = value(digitCount(bottom.high));
    const NumberRange second = threeNumbers ? middle : bottom;
    s.rangeMin = {0, value(top.low), value(second.low), value(bottom.low)};
    s.rangeMax = {0, value(top.high), value(second.high), value(bottom.high)};
    s.uniqueCount = value(countUniqueProblems(s.problemType, s.typeOption, s.rangeMin, s.rangeMax));
    return s;
}
