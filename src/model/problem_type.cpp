/*
 * Finds a ProblemType by searching the name table, and checks names through that same search.
 */
#include "model/problem_type.h"

#include <string>

#include "base/text.h"

namespace sumcraft {

std::optional<ProblemType> problemTypeFromName(std::string_view name) {
    const std::string trimmed = trimBlanks(name);
    // The matching index becomes the enum value, so both orders must agree: "Division" at 3 is
    // ProblemType::Division.
    for (std::size_t i = 0; i < kProblemTypeNames.size(); ++i)
        if (trimmed == kProblemTypeNames[i])
            return static_cast<ProblemType>(i);
    return std::nullopt;
}

bool isProblemType(std::string_view name) {
    return problemTypeFromName(name).has_value();
}

bool offersRegrouping(ProblemType type) {
    return type == ProblemType::Addition || type == ProblemType::Subtraction;
}

}  // namespace sumcraft
