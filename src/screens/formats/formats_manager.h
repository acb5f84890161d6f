#pragma once

#include "screens/formats/list_result.h"

namespace sumcraft {

struct Program;

// The saved formats as a paged list of ten with a menu for the chosen one; reads the formats
// file first if needed (an abandoned read leaves at once). Renames, deletions and sorts are
// written to the file when the user leaves the list with Esc.
void showFormatsList(Program& program);

// The "Format" menu for the format in slot currentFormat, shown again after every operation
// that was cancelled; closes with the operation's result (Cancel on Esc) and blanks its place.
ListResult formatMenu(Program& program);

}  // namespace sumcraft
