#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/worksheet_format.h"

// A saved format for the tests of the formats screens: 6 across, 8 down, two-digit numbers, top
// 10 to 50, bottom 5 to 20, stored as 120 unique problems (the screens show what is stored; a
// subtraction of these ranges has 601, which a format must hold to be printed).
inline WorksheetFormat sampleFormat(std::string_view name,
                                    ProblemType type = ProblemType::Subtraction, int option = 0) {
    WorksheetFormat format;
    format.formatName = std::string(name);
    format.problemType = type;
    format.acrossCount = 6;
    format.downCount = 8;
    format.topDigits = 2;
    format.typeOption = static_cast<std::int16_t>(option);
    format.bottomDigits = 2;
    format.rangeMin = {0, 10, 5, 5};
    format.rangeMax = {0, 50, 20, 20};
    format.uniqueCount = 120;
    return format;
}

// The 71 bytes SUMCRFT1.DAT holds for a new record of the format.
inline std::string recordBytes(const WorksheetFormat& format) {
    const FormatRecord record = encodeFormat(format);
    return {reinterpret_cast<const char*>(record.data()), record.size()};
}
