#pragma once

#include "model/worksheet_format.h"

namespace sumcraft {

struct Program;

// Walks the user from the digit counts of the problem type through the ranges, the problems per
// page and (for "Variety") the mix to the action bar, which prints the worksheets or saves the
// settings as a format as often as the user likes. Returns when the user leaves with Esc; the
// settings are then gone and the caller redraws its screen.
void runWorksheetSetup(Program& program, ProblemType type);

}  // namespace sumcraft
