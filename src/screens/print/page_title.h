#pragma once

#include <string>
#include <string_view>

#include "base/fault_handler.h"

namespace sumcraft {

struct Program;

// The active header of the header file for today's date, or empty (missing, unreadable, no
// record); failures are silent. Leaves row 25 blank in white on blue.
std::string readActiveHeader(Program& program);
// Prints a sample of a header being edited on the printer (page 1, "###" for the code), under
// the printing area's error trap; Abandoned when the user abandoned a line.
StepOutcome printSampleHeader(Program& program, std::string_view headerText);

}  // namespace sumcraft
