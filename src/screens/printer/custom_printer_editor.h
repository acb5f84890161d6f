#pragma once

struct Program;

// The custom printer editor: shows the name and the function lines of SUMCRFT1.PRC one at a
// time and saves, adds and erases them until Esc or an abandoned file step; leaves row 21 blank
// from column 25 and the rest of its screen for the menu to clear.
void editCustomPrinter(Program& program);
