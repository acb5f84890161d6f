#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "model/problem_type.h"
#include "model/regrouping.h"

namespace sumcraft {

// The number of different problems that a worksheet's ranges allow.

// The count that stands for "more than 1000".
inline constexpr int kUniqueCountCap = 1001;
// The count that stands for "more than 300", used for integer-only division.
inline constexpr int kIntegerDivisionCountCap = 301;

// How many different problems the ranges allow for the type and its option (the middle digit
// count for addition, the top-digit rule for multiplication, the answer mode for division):
// 0 when none, 1001 for more than 1000 (301 for more than 300 with integer-only division). The
// bottom range is read from slot 2 except for a three-number addition. Ranges are 1-based. An
// addition or a subtraction counts only the problems that keep the regrouping choice, exactly;
// the other types have no choice and ignore it.
int countUniqueProblems(ProblemType type, int option, const std::array<std::int16_t, 4>& rangeMin,
                        const std::array<std::int16_t, 4>& rangeMax,
                        Regrouping regrouping = Regrouping::Any);

}  // namespace sumcraft
