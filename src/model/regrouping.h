#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace sumcraft {

// Carrying and borrowing: when a problem regroups, and the choice of a worksheet about it.

// The regrouping choice of an addition or a subtraction, as stored in the format record.
enum class Regrouping : std::int16_t {
    Any = 0,           // every problem of the ranges
    None = 1,          // only problems in which no column regroups
    EveryProblem = 2,  // only problems in which at least one column regroups
};

// The items of the "Regrouping" question, indexed by the stored value.
inline constexpr std::array<std::string_view, 3> kRegroupingNames = {"Any", "None",
                                                                     "Every problem"};

// The name of a choice ("Any", "None", "Every problem"); empty for a value no choice has.
std::string_view regroupingName(Regrouping choice);

// The choices' words as the command line's option and the journal of print runs write them,
// indexed by the stored value.
inline constexpr std::array<std::string_view, 3> kRegroupingWords = {"any", "none", "every"};

// True when some column's digits, with the carry coming in, add up to 10 or more; every addend
// counts in every column (the middle number of a three-number addition too).
bool additionRegroups(std::span<const int> addends);

// True when some column of top - bottom must borrow (top >= bottom, both at least 0).
bool subtractionRegroups(int top, int bottom);

// True when a problem that regroups (or not) may stand on a worksheet of the choice.
constexpr bool keepsRegrouping(Regrouping choice, bool regroups) {
    switch (choice) {
        case Regrouping::None:
            return !regroups;
        case Regrouping::EveryProblem:
            return regroups;
        case Regrouping::Any:
            break;
    }
    return true;
}

}  // namespace sumcraft
