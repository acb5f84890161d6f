#pragma once

#include "ui/menu_move.h"

namespace sumcraft {

struct Program;

// The help text: an index of topics, then the chosen topic's pages in a large window, paged
// with the arrow keys. Returns MenuMove::Left or MenuMove::Right for Left or Right in the index,
// else MenuMove::Stay; leaves the list hint bar on row 25 and its windows on the screen.
MenuMove showHelp(Program& program);

}  // namespace sumcraft
