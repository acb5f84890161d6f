#pragma once

#include "base/fault_handler.h"
#include "storage/file_change.h"

namespace sumcraft {

struct Program;

// Shows "PLEASE WAIT" on row 25 and fills the formats table from the formats file, every step
// under the formats trap; Abandoned when the user abandoned one (the caller backs out). A file
// with records past the hundredth is said so on row 25 for two seconds.
StepOutcome loadFormatsTable(Program& program);

// Blanks row 25, shows "PLEASE WAIT" and writes the formats table back to the formats file under
// the formats trap. The pending rewrite is cleared only when the file holds the table and is
// forced to the disk; otherwise it stays, so that the next rewrite point tries again.
FileChange rewriteFormatsTable(Program& program);

}  // namespace sumcraft
