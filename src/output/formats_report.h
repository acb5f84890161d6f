#pragma once

#include <string_view>

#include "base/fault_handler.h"
#include "model/formats_table.h"
#include "output/output_back_end.h"

namespace sumcraft {

// Writes the printed list of saved formats: 17 heading lines dated `date` (a legend of the
// middle column and the column titles), one line per format in slot order each followed by an
// empty line (or one that names the regrouping choice of an addition or a subtraction that has
// one), and a form feed line (the form feed goes as the printer control it is, so that a PDF
// leaves it out); no installed printer's codes. An abandoned first line writes nothing
// more; an abandoned heading line is only left out; an abandoned format line or form feed stops
// the report (Abandoned; the printout is then ended without asking `faults`).
StepOutcome writeFormatsReport(OutputBackEnd& out, FaultHandler& faults, const FormatsTable& table,
                               std::string_view date);

}  // namespace sumcraft
