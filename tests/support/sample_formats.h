#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/format_check.h"
#include "model/number_range.h"
#include "model/unique_count.h"
#include "model/worksheet_entries.h"
#include "model/worksheet_format.h"

namespace sumcraft {

// The tests' settings and saved formats, built in one place.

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

// The sample as a three-number addition: top 1 to 9, middle 2 to 8, bottom 30 to 700.
inline WorksheetFormat sampleThreeNumberAddition(std::string_view name) {
    WorksheetFormat format = sampleFormat(name, ProblemType::Addition, 1);
    format.rangeMin = {0, 1, 2, 30};
    format.rangeMax = {0, 9, 8, 700};
    return format;
}

// Settings as the range editor leaves them, from ranges it would not change: digit counts of
// the maximums, the bottom range in slots 2 and 3 (the middle in slot 2 for a three-number
// addition, whose option is then the middle's digit count) and the unique count of the ranges.
inline WorksheetFormat editedSettings(ProblemType type, int option, NumberRange top,
                                      NumberRange bottom, int across = 5, int down = 4,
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
    // Variety is counted before its mix is chosen.
    s.uniqueCount = value(countUniqueProblems(type, type == ProblemType::Variety ? 0 : s.typeOption,
                                              s.rangeMin, s.rangeMax));
    return s;
}

// The same from the ranges by slot (slot 3 only for a three-number addition).
inline WorksheetFormat editedSettingsBySlot(ProblemType type, int option,
                                            std::array<std::int16_t, 4> low,
                                            std::array<std::int16_t, 4> high, int across = 5,
                                            int down = 4) {
    const bool threeNumbers = type == ProblemType::Addition && option > 0;
    const auto slot = [&](std::size_t i) { return NumberRange{low[i], high[i]}; };
    return editedSettings(type, option, slot(1), slot(threeNumbers ? 3 : 2), across, down, slot(2));
}

// The settings under a name.
inline WorksheetFormat named(WorksheetFormat format, std::string_view name) {
    format.formatName = std::string(name);
    return format;
}

// The settings with another stored count.
inline WorksheetFormat withUniqueCount(WorksheetFormat format, int uniqueCount) {
    format.uniqueCount = static_cast<std::int16_t>(uniqueCount);
    return format;
}

// The settings with a regrouping choice; the stored count stays (see recounted).
inline WorksheetFormat withRegrouping(WorksheetFormat format, Regrouping regrouping) {
    format.regrouping = regrouping;
    return format;
}

// The settings with a regrouping choice and the count their ranges keep for it.
inline WorksheetFormat regrouped(WorksheetFormat format, Regrouping regrouping);

// The settings with the count their ranges and regrouping choice give, as the editor stores it.
inline WorksheetFormat recounted(WorksheetFormat s) {
    const int option = s.problemType == ProblemType::Variety ? 0 : s.typeOption;
    s.uniqueCount = static_cast<std::int16_t>(
        countUniqueProblems(s.problemType, option, s.rangeMin, s.rangeMax, s.regrouping));
    return s;
}

inline WorksheetFormat regrouped(WorksheetFormat format, Regrouping regrouping) {
    return recounted(withRegrouping(std::move(format), regrouping));
}

// The 71 bytes of a record as SUMCRFT1.DAT holds them.
inline std::string recordBytes(const FormatRecord& record) {
    return {reinterpret_cast<const char*>(record.data()), record.size()};
}

// The 71 bytes SUMCRFT1.DAT holds for a new record of the format.
inline std::string recordBytes(const WorksheetFormat& format) {
    return recordBytes(encodeFormat(format));
}

// A record of the format whose type field holds `text` instead, cut or blank-padded to its 15
// bytes: a damaged record, as a file may hold one.
inline FormatRecord recordWithTypeText(const WorksheetFormat& format, std::string_view text) {
    FormatRecord record = encodeFormat(format);
    const std::string field = fitToWidth(text, kProblemTypeWidth);
    std::copy(field.begin(), field.end(), record.begin() + kFormatNameWidth);
    return record;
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

}  // namespace sumcraft
