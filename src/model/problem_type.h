#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace sumcraft {

// The five problem types. A type is text only where a record is read or written and where it
// is shown; everywhere else it is a ProblemType.

// The five problem types, in the order of their names below.
enum class ProblemType { Addition, Subtraction, Multiplication, Division, Variety };

// The exact (case-sensitive) names of the problem types, indexed by ProblemType.
inline constexpr std::array<std::string_view, 5> kProblemTypeNames = {
    "Addition", "Subtraction", "Multiplication", "Division", "Variety"};

// The name of a problem type.
constexpr std::string_view problemTypeName(ProblemType type) {
    return kProblemTypeNames[static_cast<std::size_t>(type)];
}
// The type a name stands for, compared exactly after trimming blanks; none for other texts.
std::optional<ProblemType> problemTypeFromName(std::string_view name);
// True when the name, trimmed of blanks, is exactly one of the five type names.
bool isProblemType(std::string_view name);
// True for the types whose worksheets choose their regrouping: Addition and Subtraction.
bool offersRegrouping(ProblemType type);

}  // namespace sumcraft
