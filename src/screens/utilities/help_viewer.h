#pragma once

#include "ui/menu_move.h"

struct Program;

// The help text: an index of topics, then the chosen topic's pages in a large window, paged
// with the arrow keys. Returns MenuLeft or MenuRight for Left or Right in the index, else
// MenuStay; leaves the list hint bar on row 25 and its windows on the screen.
MenuMove showHelp(Program& program);
