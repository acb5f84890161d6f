/*
 * Turns a problem type into its operation and works out a problem's operator text and answer from
 * operands that must already be set in it.
 */
#include "model/problem_operation.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace sumcraft {

namespace {

// Operator text by Operation.
constexpr std::array<std::string_view, 5> kOperatorTexts = {"", "+", "-", "x", "div"};

}  // namespace

Operation operationOf(ProblemType type) {
    switch (type) {
        case ProblemType::Subtraction:
            return Operation::Subtraction;
        case ProblemType::Multiplication:
            return Operation::Multiplication;
        case ProblemType::Division:
            return Operation::Division;
        case ProblemType::Addition:
        case ProblemType::Variety:
            break;
    }
    return Operation::Addition;
}

void setOperatorAndAnswer(Problem& p, Operation op, bool threeNumbers) {
    // Operations count from 1, so entry 0 of the table stays blank and Division, 4, picks "div".
    p.opText = std::string(kOperatorTexts[static_cast<std::size_t>(op)]);
    switch (op) {
        case Operation::Addition:
            p.answer = p.top + (threeNumbers ? p.middle : 0) + p.bottom;
            break;
        case Operation::Subtraction:
            p.answer = p.top - p.bottom;
            break;
        case Operation::Multiplication:
            p.answer = static_cast<std::int32_t>(p.top) * p.bottom;
            break;
        case Operation::Division:
            // The top is the divisor and the bottom the dividend: top 5 and bottom 17 give
            // quotient 3 here and remainder 2 as the answer. A zero divisor gives 0 for both.
            p.middle = static_cast<std::int16_t>(p.top == 0 ? 0 : p.bottom / p.top);
            p.answer = p.top == 0 ? 0 : p.bottom % p.top;
            break;
    }
}

}  // namespace sumcraft
