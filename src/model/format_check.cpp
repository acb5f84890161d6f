#include "model/format_check.h"

#include <algorithm>
#include <array>
#include <optional>

#include "model/unique_count.h"

namespace sumcraft {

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

constexpr std::array<std::string_view, 16> kFieldNames = {"",
                                                          "slot",
                                                          "problemType",
                                                          "acrossCount",
                                                          "downCount",
                                                          "topDigits",
                                                          "typeOption",
                                                          "bottomDigits",
                                                          "regrouping",
                                                          "rangeMin[1]",
                                                          "rangeMin[2]",
                                                          "rangeMin[3]",
                                                          "rangeMax[1]",
                                                          "rangeMax[2]",
                                                          "rangeMax[3]",
                                                          "uniqueCount"};

FormatCheck refuse(FormatField field, std::string message) {
    return {false, field, std::move(message)};
}

std::string nameOf(FormatField field) {
    return std::string(formatFieldName(field));
}

FormatField rangeMinField(int slot) {
    return static_cast<FormatField>(static_cast<int>(FormatField::RangeMin1) + slot - 1);
}
FormatField rangeMaxField(int slot) {
    return static_cast<FormatField>(static_cast<int>(FormatField::RangeMax1) + slot - 1);
}

std::optional<FormatCheck> checkBetween(FormatField field, int value, int low, int high) {
    if (value >= low && value <= high)
        return std::nullopt;
    return refuse(field, nameOf(field) + " " + std::to_string(value) + " is outside " +
                             std::to_string(low) + " to " + std::to_string(high));
}

std::optional<FormatCheck> checkDigitsAndOption(const WorksheetFormat& s, ProblemType type) {
    if (auto bad = checkBetween(FormatField::TopDigits, s.topDigits, 1, 4))
        return bad;
    const OptionRange option = kOptionRanges[static_cast<std::size_t>(type)];
    if (auto bad = checkBetween(FormatField::TypeOption, s.typeOption, option.low, option.high))
        return bad;
    return checkBetween(FormatField::BottomDigits, s.bottomDigits, 1, 4);
}

// The choice is asked only for additions and subtractions; every other record keeps the 0 that
// records have held there from the start.
std::optional<FormatCheck> checkRegrouping(const WorksheetFormat& s) {
    const int value = static_cast<int>(s.regrouping);
    if (offersRegrouping(s.problemType))
        return checkBetween(FormatField::Regrouping, value, 0, 2);
    if (value != 0)
        return refuse(FormatField::Regrouping, "regrouping " + std::to_string(value) +
                                                   ": only Addition and Subtraction regroup");
    return std::nullopt;
}

std::optional<FormatCheck> checkPerPage(const WorksheetFormat& s) {
    const int maxDigits =
        largestDigitCount(s.problemType, s.topDigits, s.typeOption, s.bottomDigits);
    const PerPageLimits limits =
        perPageLimits(s.problemType, s.topDigits, s.typeOption, s.bottomDigits, maxDigits);
    if (auto bad = checkBetween(FormatField::AcrossCount, s.acrossCount, limits.acrossMin,
                                limits.acrossMax))
        return bad;
    return checkBetween(FormatField::DownCount, s.downCount, limits.downMin, limits.downMax);
}

std::optional<FormatCheck> checkRanges(const WorksheetFormat& s, ProblemType type) {
    // Division refuses a minimum of 0 for the divisor and the dividend alike.
    const int lowest = type == ProblemType::Division ? 1 : 0;
    for (int slot = 1; slot <= 3; ++slot) {
        const int low = s.rangeMin[slot];
        const int high = s.rangeMax[slot];
        if (auto bad = checkBetween(rangeMinField(slot), low, lowest, kHighestValue))
            return bad;
        if (auto bad = checkBetween(rangeMaxField(slot), high, 0, kHighestValue))
            return bad;
        if (low > high)
            return refuse(rangeMinField(slot),
                          nameOf(rangeMinField(slot)) + " " + std::to_string(low) +
                              " is greater than the maximum " + std::to_string(high));
    }
    // Two-number problems keep the bottom range in slot 2 and an exact copy in slot 3; the count
    // reads one and the generator the other, so they must agree.
    if (!isThreeNumberAddition(s)) {
        if (s.rangeMin[3] != s.rangeMin[2])
            return refuse(FormatField::RangeMin3,
                          "rangeMin[3] differs from the bottom minimum in slot 2");
        if (s.rangeMax[3] != s.rangeMax[2])
            return refuse(FormatField::RangeMax3,
                          "rangeMax[3] differs from the bottom maximum in slot 2");
    }
    return std::nullopt;
}

// The range editor sets every digit count from the maximum chosen; a record that says fewer
// digits would get a page too wide for its numbers.
std::optional<FormatCheck> checkDigitCountsOfMaximums(const WorksheetFormat& s) {
    const bool threeNumbers = isThreeNumberAddition(s);
    const auto differs = [&s](FormatField field, int digits, int slot) {
        const int value = s.rangeMax[static_cast<std::size_t>(slot)];
        return refuse(field, nameOf(field) + " " + std::to_string(digits) + " differs from the " +
                                 std::to_string(digitCount(value)) + " digits of " +
                                 nameOf(rangeMaxField(slot)));
    };
    if (s.topDigits != digitCount(s.rangeMax[1]))
        return differs(FormatField::TopDigits, s.topDigits, 1);
    if (threeNumbers && s.typeOption != digitCount(s.rangeMax[2]))
        return differs(FormatField::TypeOption, s.typeOption, 2);
    const int bottomSlot = threeNumbers ? 3 : 2;
    if (s.bottomDigits != digitCount(s.rangeMax[static_cast<std::size_t>(bottomSlot)]))
        return differs(FormatField::BottomDigits, s.bottomDigits, bottomSlot);
    return std::nullopt;
}

// A subtraction as the range editor leaves it: the bottom minimum was below the top maximum,
// then the top minimum was raised to the bottom minimum and the bottom maximum lowered to the
// top maximum, so that the top can always be at least the bottom.
std::optional<FormatCheck> checkSubtractionRanges(const WorksheetFormat& s) {
    if (s.rangeMin[2] >= s.rangeMax[1])
        return refuse(FormatField::RangeMin2, "rangeMin[2] " + std::to_string(s.rangeMin[2]) +
                                                  " is not below the top maximum " +
                                                  std::to_string(s.rangeMax[1]));
    if (s.rangeMin[1] < s.rangeMin[2])
        return refuse(FormatField::RangeMin1, "rangeMin[1] " + std::to_string(s.rangeMin[1]) +
                                                  " is below the bottom minimum " +
                                                  std::to_string(s.rangeMin[2]));
    if (s.rangeMax[2] > s.rangeMax[1])
        return refuse(FormatField::RangeMax2, "rangeMax[2] " + std::to_string(s.rangeMax[2]) +
                                                  " is above the top maximum " +
                                                  std::to_string(s.rangeMax[1]));
    return std::nullopt;
}

// A division as the range editor leaves it: the divisor minimum was below the dividend maximum,
// then the dividend minimum was raised to the divisor minimum and the divisor maximum lowered to
// the dividend maximum; division tables are offered only for a one-digit divisor and a dividend
// of at most two digits.
std::optional<FormatCheck> checkDivisionRanges(const WorksheetFormat& s) {
    if (s.rangeMin[1] >= s.rangeMax[2])
        return refuse(FormatField::RangeMin1, "rangeMin[1] " + std::to_string(s.rangeMin[1]) +
                                                  " is not below the dividend maximum " +
                                                  std::to_string(s.rangeMax[2]));
    if (s.rangeMin[2] < s.rangeMin[1])
        return refuse(FormatField::RangeMin2, "rangeMin[2] " + std::to_string(s.rangeMin[2]) +
                                                  " is below the divisor minimum " +
                                                  std::to_string(s.rangeMin[1]));
    if (s.rangeMax[1] > s.rangeMax[2])
        return refuse(FormatField::RangeMax1, "rangeMax[1] " + std::to_string(s.rangeMax[1]) +
                                                  " is above the dividend maximum " +
                                                  std::to_string(s.rangeMax[2]));
    if (s.typeOption == 3 && (s.topDigits != 1 || s.bottomDigits > 2))
        return refuse(FormatField::TypeOption,
                      "typeOption 3: tables need divisors to 9 and dividends to 99");
    return std::nullopt;
}

// The range editor asks the top-digit question when the top could have fewer digits than the
// bottom, judged on the ranges as typed.
bool asksTopDigitRule(int topMinDigits, int topMax, int bottomMin, int bottomMaxDigits) {
    return topMinDigits < bottomMaxDigits && digitCount(topMax) >= digitCount(bottomMin);
}

// A multiplication as the range editor leaves it: the rule is 0 exactly when the question was
// not asked; "Must be >= bottom" (1) has raised a top minimum with fewer digits than the bottom
// minimum to the smallest number of that many digits, and lowered a bottom maximum with more
// digits than the top maximum to the largest number of the top's digits. For rule 1 the
// question is judged on the ranges as they may have been typed before those changes.
std::optional<FormatCheck> checkTopDigitRule(const WorksheetFormat& s) {
    const int topMin = s.rangeMin[1];
    const int topMax = s.rangeMax[1];
    const int bottomMin = s.rangeMin[2];
    const int bottomMax = s.rangeMax[2];
    int typedTopMinDigits = digitCount(topMin);
    int typedBottomMaxDigits = digitCount(bottomMax);
    if (s.typeOption == 1) {
        if (digitCount(topMin) < digitCount(bottomMin))
            return refuse(FormatField::RangeMin1, "rangeMin[1] " + std::to_string(topMin) +
                                                      " has fewer digits than the bottom minimum");
        if (digitCount(bottomMax) > digitCount(topMax))
            return refuse(FormatField::RangeMax2, "rangeMax[2] " + std::to_string(bottomMax) +
                                                      " has more digits than the top maximum");
        const int bottomMinDigits = digitCount(bottomMin);
        if (bottomMinDigits >= 2 &&
            topMin == kSmallestOfDigits[static_cast<std::size_t>(bottomMinDigits)])
            typedTopMinDigits = 1;
        const int topMaxDigits = digitCount(topMax);
        if (topMaxDigits <= 3 &&
            bottomMax == kLargestOfDigits[static_cast<std::size_t>(topMaxDigits)])
            typedBottomMaxDigits = 4;
    }
    const bool asked = asksTopDigitRule(typedTopMinDigits, topMax, bottomMin, typedBottomMaxDigits);
    if (asked && s.typeOption == 0)
        return refuse(FormatField::TypeOption,
                      "typeOption 0: these ranges ask for the top-digit rule");
    if (!asked && s.typeOption != 0)
        return refuse(FormatField::TypeOption, "typeOption " + std::to_string(s.typeOption) +
                                                   ": these ranges never ask for a top-digit rule");
    return std::nullopt;
}

std::optional<FormatCheck> checkTypeRules(const WorksheetFormat& s, ProblemType type) {
    switch (type) {
        case ProblemType::Subtraction:
            return checkSubtractionRanges(s);
        case ProblemType::Division:
            return checkDivisionRanges(s);
        case ProblemType::Multiplication:
            return checkTopDigitRule(s);
        case ProblemType::Addition:
        case ProblemType::Variety:
            break;
    }
    return std::nullopt;
}

// The range editor stores the count it showed, made before a Variety's mix is chosen.
std::optional<FormatCheck> checkUniqueCount(const WorksheetFormat& s, ProblemType type) {
    const bool integerOnly = type == ProblemType::Division && s.typeOption == 2;
    const int cap = integerOnly ? kIntegerDivisionCountCap : kUniqueCountCap;
    if (auto bad = checkBetween(FormatField::UniqueCount, s.uniqueCount, 1, cap))
        return bad;
    const int option = type == ProblemType::Variety ? 0 : s.typeOption;
    const int count =
        countUniqueProblems(s.problemType, option, s.rangeMin, s.rangeMax, s.regrouping);
    if (count == 0 && s.regrouping != Regrouping::Any)
        return refuse(FormatField::Regrouping, "regrouping " +
                                                   std::to_string(static_cast<int>(s.regrouping)) +
                                                   ": no problem of the ranges keeps it");
    if (count == 0)
        return refuse(FormatField::UniqueCount, "the ranges allow no problem of this type");
    if (count != s.uniqueCount)
        return refuse(FormatField::UniqueCount, "uniqueCount " + std::to_string(s.uniqueCount) +
                                                    " differs from the count " +
                                                    std::to_string(count) + " of the ranges");
    return std::nullopt;
}

}  // namespace

int largestDigitCount(ProblemType type, int topDigits, int typeOption, int bottomDigits) {
    int largest = topDigits;
    if (type == ProblemType::Addition && typeOption > 0)
        largest = std::max(largest, typeOption);
    return std::max(largest, bottomDigits);
}

PerPageLimits perPageLimits(ProblemType type, int topDigits, int typeOption, int bottomDigits,
                            int maxDigits) {
    switch (type) {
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

std::string_view formatFieldName(FormatField field) {
    return kFieldNames[static_cast<std::size_t>(field)];
}

FormatCheck validateFormat(const WorksheetFormat& settings) {
    const ProblemType type = settings.problemType;
    // Settings made in memory rather than read from a record could hold any number here.
    if (static_cast<std::size_t>(type) >= kProblemTypeNames.size())
        return refuse(
            FormatField::ProblemType,
            "problemType " + std::to_string(static_cast<int>(type)) + " is not a problem type");
    // Each check relies on the ones before it (the page limits on the digit counts, the count on
    // the ranges), so they run in turn.
    if (auto bad = checkDigitsAndOption(settings, type))
        return *bad;
    if (auto bad = checkRegrouping(settings))
        return *bad;
    if (auto bad = checkRanges(settings, type))
        return *bad;
    if (auto bad = checkDigitCountsOfMaximums(settings))
        return *bad;
    if (auto bad = checkPerPage(settings))
        return *bad;
    if (auto bad = checkTypeRules(settings, type))
        return *bad;
    if (auto bad = checkUniqueCount(settings, type))
        return *bad;
    return {};
}

std::string refusalText(const FormatCheck& check) {
    const std::string_view field = formatFieldName(check.badField);
    return check.message.starts_with(field) ? check.message
                                            : std::string(field) + ": " + check.message;
}

}  // namespace sumcraft
