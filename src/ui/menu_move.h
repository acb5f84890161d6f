#pragma once

// Where the menu bar goes after a screen opened from it: stay, one entry right, one left.
enum MenuMove : int { MenuStay = 0, MenuRight = 1, MenuLeft = 2 };
