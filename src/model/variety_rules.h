#pragma once

#include <string_view>

#include "model/problem_generator.h"
#include "model/problem_operation.h"

namespace sumcraft {

// The Variety mix: which operations a mix draws from, and how a drawn problem changes its
// operation so that the page keeps the mix's rules.

// The operations a mix 1..4 draws (any other mix draws all three).
VarietyDraws varietyDrawsOf(int mix);

// Changes the problem's operator (and answer) by the first rule of the mix that fits the drawn
// operation, the operator of the cell to its left and its numbers; no change for any other mix.
void applyVarietyRules(Problem& p, Operation drawn, int mix, std::string_view left);

}  // namespace sumcraft
