#pragma once

#include "screens/formats/list_result.h"

namespace sumcraft {

struct Program;

// Sorts the table by name or by type, ignoring case, after a Y. Done when records moved (the
// file is marked for a rewrite on leaving the list); Cancel when nothing changed.
ListResult sortFormats(Program& program);

}  // namespace sumcraft
