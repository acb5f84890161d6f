#pragma once

#include "base/fault_handler.h"

namespace sumcraft {

struct Program;

// Asks "List of formats will be printed Y/N " and, on Y, prints every saved format as one line
// of a plain-text report on the printer, with a heading and a legend and a form feed at the end.
// With no saved formats it shows " No Saved Formats " until Esc and touches no printer.
// Abandoned when the formats could not be read or the report was stopped (an abandoned first
// line prints nothing; an abandoned heading line is only left out).
StepOutcome printFormatsList(Program& program);

}  // namespace sumcraft
