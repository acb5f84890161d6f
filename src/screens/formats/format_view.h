#pragma once

#include "screens/formats/list_result.h"

namespace sumcraft {

struct Program;

// Shows the settings of slot currentFormat; Enter hands them to the print run at the right
// (a damaged record is refused with its bad field named on row 25). Done after a print run,
// Cancel after Esc, which blanks the view.
ListResult viewFormat(Program& program);

}  // namespace sumcraft
