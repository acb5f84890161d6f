#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/format_check.h"
#include "model/worksheet_entries.h"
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

// Ranges as a user may type them into the range editor (each field as wide as the larger of
// its two values), finished by the model's rules with the answers the editor and the setup
// flow would get: `typedMin` and `typedMax` are the rows in slot order (slot 3 only for a
// three-number addition); `option` is the middle digit count of an addition (0 for none), the
// answer to the top-digit question where it is asked (0 counts as "Must be >= bottom"), the
// division answer or the Variety mix; across and down are brought within the page's limits.
// None when the rules refuse the ranges.
inline std::optional<WorksheetFormat> settingsAsTheEditorLeaves(
    ProblemType type, int option, std::array<std::int16_t, 4> typedMin,
    std::array<std::int16_t, 4> typedMax, int across = 5, int down = 5,
    Regrouping regrouping = Regrouping::Any) {
    const auto entry = [&](std::size_t slot) {
        return NumberRange{typedMin[slot], typedMax[slot]};
    };
    const auto width = [&](std::size_t slot) {
        return std::max(digitCount(typedMin[slot]), digitCount(typedMax[slot]));
    };
    const bool threeNumbers = type == ProblemType::Addition && option > 0;
    WorksheetEntries e;
    e.type = type;
    e.topDigits = width(1);
    e.top = entry(1);
    e.bottomDigits = width(threeNumbers ? 3 : 2);
    e.bottom = entry(threeNumbers ? 3 : 2);
    if (threeNumbers) {
        e.middleDigits = width(2);
        e.middle = entry(2);
    }
    e.topDigitRule =
        option == 2 ? TopDigitRule::AllowFewerDigits : TopDigitRule::MustBeAtLeastBottom;
    e.divisionAnswers = static_cast<DivisionAnswers>(option);
    e.mix = static_cast<VarietyMix>(option);
    e.regrouping = regrouping;
    SettingsOutcome outcome = finishSettings(e);
    if (!outcome.rangesFinished())
        return std::nullopt;
    const WorksheetFormat& s = outcome.settings;
    const PerPageLimits limits =
        perPageLimits(type, s.topDigits, s.typeOption, s.bottomDigits,
                      largestDigitCount(type, s.topDigits, s.typeOption, s.bottomDigits));
    e.across = std::clamp(across, limits.acrossMin, limits.acrossMax);
    e.down = std::clamp(down, limits.downMin, limits.downMax);
    outcome = finishSettings(e);
    return outcome.finished() ? std::optional<WorksheetFormat>(outcome.settings) : std::nullopt;
}
