#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "model/problem_generator.h"
#include "model/regrouping.h"
#include "model/worksheet_format.h"

namespace sumcraft {

// What every generated problem of some settings must be, for the generator's tests and its
// fuzz target alike.

// The operators a worksheet of the settings may show.
inline std::set<std::string> operatorsAllowed(const WorksheetFormat& s) {
    switch (s.problemType) {
        case ProblemType::Addition:
            return {"+"};
        case ProblemType::Subtraction:
            return {"-"};
        case ProblemType::Multiplication:
            return {"x"};
        case ProblemType::Division:
            return {"div"};
        case ProblemType::Variety:
            break;
    }
    const std::array<std::set<std::string>, 5> byMix = {
        std::set<std::string>{}, {"+", "-"}, {"+", "x"}, {"-", "x"}, {"+", "-", "x"}};
    return byMix[static_cast<std::size_t>(s.typeOption)];
}

// True when the value lies within the range of slot 1, 2 or 3.
inline bool inRange(int value, const WorksheetFormat& s, int slot) {
    return value >= s.rangeMin[static_cast<std::size_t>(slot)] &&
           value <= s.rangeMax[static_cast<std::size_t>(slot)];
}

// The first rule the problem breaks (its ranges, its type's rules, its answer); none when it
// is sound.
inline std::optional<std::string_view> brokenProblemRule(const WorksheetFormat& s,
                                                         const Problem& p) {
    const ProblemType type = s.problemType;
    const bool threeNumbers = isThreeNumberAddition(s);
    if (operatorsAllowed(s).count(p.opText) != 1)
        return "an operator of the type";
    if (!inRange(p.top, s, 1))
        return "the top within its range";
    if (threeNumbers && !inRange(p.middle, s, 2))
        return "the middle within its range";
    if (p.opText == "+" && p.answer != p.top + p.bottom + (threeNumbers ? p.middle : 0))
        return "the sum";
    if (p.opText == "-" && (p.answer != p.top - p.bottom || p.answer < 0))
        return "a difference of at least 0";
    if (p.opText == "x" && p.answer != static_cast<std::int64_t>(p.top) * p.bottom)
        return "the product";
    if (type == ProblemType::Multiplication && s.typeOption == 1 &&
        digitCount(p.top) < digitCount(p.bottom))
        return "a top with no fewer digits than the bottom";
    if (type == ProblemType::Addition || type == ProblemType::Subtraction) {
        const std::array<int, 3> addends{p.top, p.bottom, p.middle};
        const bool regroups =
            type == ProblemType::Subtraction
                ? subtractionRegroups(p.top, p.bottom)
                : additionRegroups(std::span<const int>(addends.data(), threeNumbers ? 3 : 2));
        if (!keepsRegrouping(s.regrouping, regroups))
            return "the regrouping choice";
    }
    if (p.opText != "div")
        return inRange(p.bottom, s, 3) ? std::nullopt
                                       : std::optional<std::string_view>("the bottom in range");
    if (p.top < 1 || p.top > p.bottom)
        return "a divisor from 1 to the dividend";
    if (p.middle * p.top + p.answer != p.bottom)
        return "quotient times divisor plus remainder";
    if (p.answer < 0 || p.answer >= p.top)
        return "a remainder below the divisor";
    if (s.typeOption != 1 && p.answer != 0)
        return "no remainder";
    // Rounding an integer-only dividend down may leave the dividend minimum behind.
    if (s.typeOption == 2 ? p.bottom > s.rangeMax[3] : !inRange(p.bottom, s, 3))
        return "the dividend within its range";
    return std::nullopt;
}

}  // namespace sumcraft
