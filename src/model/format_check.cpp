#include "model/format_check.h"

#include <algorithm>
#include <array>
#include <optional>

#include "model/unique_count.h"

namespace {

constexpr int kLowestCount = 3;
constexpr int kHighestValue = 9999;

// Across and down maxima of the two-number column layout and its variants.
constexpr PerPageLimits kColumnLimits{kLowestCount, 10, kLowestCount, 11};
constexpr PerPageLimits kThreeNumberLimits{kLowestCount, 10, kLowestCount, 10};
constexpr PerPageLimits kWideNumberLimits{kLowestCount, 8, kLowestCount, 11};

// Division across maxima by the sum of the divisor and dividend digit counts (index 2..8).
constexpr std::array<int, 9> kDivisionAcrossMax = {0, 0, 10, 9, 8, 7, 6, 6, 5};
constexpr int kDivisionDownMax = 12;

// Valid typeOption values per type, indexed by ProblemType.
struct OptionRange {
    int low;
    int high;
};
constexpr std::array<OptionRange, 5> kOptionRanges = {{
    {0, 4},  // Addition: digit count of the middle number, 0 for none
    {0, 0},  // Subtraction
    {0, 2},  // Multiplication: no rule, "Must be >= bottom", "Allow < bottom"
    {1, 3},  // Division: remainders, integer only, tables
    {1, 4},  // Variety: the mix
}};

FormatCheck refuse(std::string field, std::string message) {
    return {false, std::move(field), std::move(message)};
}

std::string slotName(std::string_view field, int slot) {
    return std::string(field) + "[" + std::to_string(slot) + "]";
}

std::optional<FormatCheck> checkBetween(std::string field, int value, int low, int high) {
    if (value >= low && value <= high)
        return std::nullopt;
    std::string message = field + " " + std::to_string(value) + " is outside " +
                          std::to_string(low) + " to " + std::to_string(high);
    return refuse(std::move(field), std::move(message));
}

std::optional<FormatCheck> checkDigitsAndOption(const WorksheetFormat& s, ProblemType type) {
    if (auto bad = checkBetween("topDigits", s.topDigits, 1, 4))
        return bad;
    const OptionRange option = kOptionRanges[static_cast<std::size_t>(type)];
    if (auto bad = checkBetween("typeOption", s.typeOption, option.low, option.high))
        return bad;
    return checkBetween("bottomDigits", s.bottomDigits, 1, 4);
}

std::optional<FormatCheck> checkPerPage(const WorksheetFormat& s) {
    const int maxDigits =
        largestDigitCount(s.problemType, s.topDigits, s.typeOption, s.bottomDigits);
    const PerPageLimits limits =
        perPageLimits(s.problemType, s.topDigits, s.typeOption, s.bottomDigits, maxDigits);
    if (auto bad = checkBetween("acrossCount", s.acrossCount, limits.acrossMin, limits.acrossMax))
        return bad;
    return checkBetween("downCount", s.downCount, limits.downMin, limits.downMax);
}

std::optional<FormatCheck> checkRanges(const WorksheetFormat& s, ProblemType type) {
    // Division refuses a minimum of 0 for the divisor and the dividend alike.
    const int lowest = type == ProblemType::Division ? 1 : 0;
    for (int slot = 1; slot <= 3; ++slot) {
        const int low = s.rangeMin[slot];
        const int high = s.rangeMax[slot];
        if (auto bad = checkBetween(slotName("rangeMin", slot), low, lowest, kHighestValue))
            return bad;
        if (auto bad = checkBetween(slotName("rangeMax", slot), high, 0, kHighestValue))
            return bad;
        if (low > high)
            return refuse(slotName("rangeMin", slot),
                          slotName("rangeMin", slot) + " " + std::to_string(low) +
                              " is greater than the maximum " + std::to_string(high));
    }
    // Two-number problems keep the bottom range in slot 2 and an exact copy in slot 3; the count
    // reads one and the generator the other, so they must agree.
    if (!isThreeNumberAddition(s)) {
        if (s.rangeMin[3] != s.rangeMin[2])
            return refuse("rangeMin[3]", "rangeMin[3] differs from the bottom minimum in slot 2");
        if (s.rangeMax[3] != s.rangeMax[2])
            return refuse("rangeMax[3]", "rangeMax[3] differs from the bottom maximum in slot 2");
    }
    return std::nullopt;
}

std::optional<FormatCheck> checkUniqueCount(const WorksheetFormat& s, ProblemType type) {
    const bool integerOnly = type == ProblemType::Division && s.typeOption == 2;
    const int cap = integerOnly ? kIntegerDivisionCountCap : kUniqueCountCap;
    if (auto bad = checkBetween("uniqueCount", s.uniqueCount, 1, cap))
        return bad;
    // A record can claim problems that its ranges do not allow; nothing could be generated.
    if (countUniqueProblems(s.problemType, s.typeOption, s.rangeMin, s.rangeMax) == 0)
        return refuse("uniqueCount", "the ranges allow no problem of this type");
    return std::nullopt;
}

}  // namespace

int largestDigitCount(std::string_view problemType, int topDigits, int typeOption,
                      int bottomDigits) {
    int largest = topDigits;
    if (problemTypeFromName(problemType) == ProblemType::Addition && typeOption > 0)
        largest = std::max(largest, typeOption);
    return std::max(largest, bottomDigits);
}

PerPageLimits perPageLimits(std::string_view problemType, int topDigits, int typeOption,
                            int bottomDigits, int maxDigits) {
    const auto type = problemTypeFromName(problemType);
    if (!type)
        return {kLowestCount, 0, kLowestCount, 0};
    switch (*type) {
        case ProblemType::Addition:
            return typeOption > 0 ? kThreeNumberLimits : kColumnLimits;
        case ProblemType::Subtraction:
            return kColumnLimits;
        case ProblemType::Multiplication:
        case ProblemType::Variety:
            return maxDigits >= 4 ? kWideNumberLimits : kColumnLimits;
        case ProblemType::Division: {
            const auto sum = static_cast<std::size_t>(std::clamp(topDigits + bottomDigits, 2, 8));
            return {kLowestCount, kDivisionAcrossMax[sum], kLowestCount, kDivisionDownMax};
        }
    }
    return {kLowestCount, 0, kLowestCount, 0};
}

FormatCheck validateFormat(const WorksheetFormat& settings) {
    const auto type = problemTypeFromName(settings.problemType);
    if (!type)
        return refuse("problemType", "\"" + settings.problemType + "\" is not a problem type");
    // Each check relies on the ones before it (the page limits on the digit counts, the count on
    // the ranges), so they run in turn.
    if (auto bad = checkDigitsAndOption(settings, *type))
        return *bad;
    if (auto bad = checkPerPage(settings))
        return *bad;
    if (auto bad = checkRanges(settings, *type))
        return *bad;
    if (auto bad = checkUniqueCount(settings, *type))
        return *bad;
    return {};
}

std::string refusalText(const FormatCheck& check) {
    return check.message.starts_with(check.badField) ? check.message
                                                     : check.badField + ": " + check.message;
}
