#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "model/format_check.h"
#include "model/unique_count.h"
#include "model/worksheet_format.h"

// What the range editor and the setup flow make of ranges as the user typed them: the editor's
// checks, its adjustments to the type, the digit counts of the maximums, the option and the
// count, then a page size within the limits. None when the editor refuses the ranges (a message
// on row 25, or no problem at all). `typedMin` and `typedMax` are the rows in slot order (slot 3
// only for a three-number addition); `option` is the middle digit count of an addition (0 for
// none), the answer to the top-digit question if it is asked (0 counts as 1), the division
// answer or the Variety mix; `regrouping` the answer to the regrouping question, asked only for
// an addition or a subtraction.
inline std::optional<WorksheetFormat> settingsAsTheEditorLeaves(
    ProblemType type, int option, std::array<std::int16_t, 4> typedMin,
    std::array<std::int16_t, 4> typedMax, int across = 5, int down = 5,
    Regrouping regrouping = Regrouping::Any) {
    constexpr std::array<int, 5> kLargest = {0, 9, 99, 999, 9999};
    constexpr std::array<int, 5> kSmallest = {0, 0, 10, 100, 1000};
    WorksheetFormat s;
    s.problemType = type;
    const bool threeNumbers = type == ProblemType::Addition && option > 0;
    const int rows = threeNumbers ? 3 : 2;
    const int lowest = type == ProblemType::Division ? 1 : 0;
    auto& mn = s.rangeMin;
    auto& mx = s.rangeMax;
    mn = typedMin;
    mx = typedMax;
    for (int row = 1; row <= rows; ++row) {
        const auto slot = static_cast<std::size_t>(row);
        if (mn[slot] < lowest || mn[slot] > mx[slot] || mx[slot] > 9999)
            return std::nullopt;
    }
    if (type == ProblemType::Subtraction) {
        if (mn[2] >= mx[1])
            return std::nullopt;
        mn[1] = std::max(mn[1], mn[2]);
        mx[2] = std::min(mx[2], mx[1]);
    }
    if (type == ProblemType::Division) {
        if (mn[1] >= mx[2])
            return std::nullopt;
        mn[2] = std::max(mn[2], mn[1]);
        mx[1] = std::min(mx[1], mx[2]);
    }
    s.typeOption = static_cast<std::int16_t>(type == ProblemType::Subtraction ? 0 : option);
    if (type == ProblemType::Multiplication) {
        const bool asked =
            digitCount(mn[1]) < digitCount(mx[2]) && digitCount(mx[1]) >= digitCount(mn[2]);
        s.typeOption = static_cast<std::int16_t>(asked ? std::max(option, 1) : 0);
        if (s.typeOption == 1) {
            const int t = digitCount(mx[1]);
            if (digitCount(mx[2]) > t)
                mx[2] = static_cast<std::int16_t>(kLargest[static_cast<std::size_t>(t)]);
            if (digitCount(mn[1]) < digitCount(mn[2]))
                mn[1] = static_cast<std::int16_t>(
                    kSmallest[static_cast<std::size_t>(digitCount(mn[2]))]);
        }
    }
    s.topDigits = static_cast<std::int16_t>(digitCount(mx[1]));
    s.bottomDigits = static_cast<std::int16_t>(digitCount(mx[2]));
    if (threeNumbers) {
        s.typeOption = s.bottomDigits;
        s.bottomDigits = static_cast<std::int16_t>(digitCount(mx[3]));
    }
    if (type == ProblemType::Division && option == 3 && (s.topDigits != 1 || s.bottomDigits > 2))
        return std::nullopt;
    if (type == ProblemType::Addition || type == ProblemType::Subtraction)
        s.regrouping = regrouping;
    // Variety is counted before its mix is chosen.
    const int count = countUniqueProblems(
        s.problemType, type == ProblemType::Variety ? 0 : s.typeOption, mn, mx, s.regrouping);
    if (count == 0)
        return std::nullopt;
    s.uniqueCount = static_cast<std::int16_t>(count);
    if (!threeNumbers) {
        mn[3] = mn[2];
        mx[3] = mx[2];
    }
    const int maxDigits =
        largestDigitCount(s.problemType, s.topDigits, s.typeOption, s.bottomDigits);
    const PerPageLimits limits =
        perPageLimits(s.problemType, s.topDigits, s.typeOption, s.bottomDigits, maxDigits);
    s.acrossCount =
        static_cast<std::int16_t>(std::clamp(across, limits.acrossMin, limits.acrossMax));
    s.downCount = static_cast<std::int16_t>(std::clamp(down, limits.downMin, limits.downMax));
    return s;
}
