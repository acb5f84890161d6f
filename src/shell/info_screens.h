#pragma once

#include "ui/menu_move.h"

namespace sumcraft {

class Console;

// The two pages about the program, paged with the arrow keys; returns where the bar goes next.
MenuMove infoScreens(Console& console);

}  // namespace sumcraft
