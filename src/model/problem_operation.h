#pragma once

#include "model/problem_generator.h"
#include "model/problem_type.h"

namespace sumcraft {

// The operation of one problem and what it makes of the problem's numbers.

// The operations, by the numbers a Variety draw gives them.
enum class Operation { Addition = 1, Subtraction = 2, Multiplication = 3, Division = 4 };

// The operation of every problem of a type; Addition for a Variety, whose problems draw theirs.
Operation operationOf(ProblemType type);

// Sets the operator text and the answer (for a division also the quotient in middle); the
// middle number counts in a sum only for a three-number addition.
void setOperatorAndAnswer(Problem& p, Operation op, bool threeNumbers);

}  // namespace sumcraft
