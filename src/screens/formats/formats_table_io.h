#pragma once

#include "base/fault_handler.h"
#include "storage/file_change.h"

namespace sumcraft {

struct Program;

// Shows "PLEASE WAIT" on row 25 and fills the formats table from the formats file, every step
// under the formats trap; Abandoned when the user abandoned one (the caller backs out). A file
// with records past the hundredth is said so on row 25 for two seconds.
StepOutcome loadFormatsTable(Program& program);

// Makes the table hold what the formats file holds before a formats screen shows or changes it:
// loads it when it was never loaded, and reads the file again when another program changed it
// since (the menus, a command and the browser may work on one folder at once). A change of the
// table that was not written yet is then refused: row 25 says "The formats were changed
// elsewhere - reload" for two seconds. Abandoned as loadFormatsTable.
StepOutcome refreshFormatsTable(Program& program);

// Blanks row 25, shows "PLEASE WAIT" and writes the formats table back to the formats file under
// the formats trap, as one read-modify-write under the data files' lock. The pending rewrite is
// cleared only when the file holds the table and is forced to the disk; otherwise it stays, so
// that the next rewrite point tries again. When another program changed the file since the table
// was read, nothing is written: row 25 says so for two seconds, and the table takes the file's
// formats (NotMade, nothing pending).
FileChange rewriteFormatsTable(Program& program);

}  // namespace sumcraft
