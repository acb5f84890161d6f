#pragma once

#include <string>

namespace sumcraft {

struct Program;

// The clock text of row 1 for a "hh:mm:ss" time: hour 1..12 as joined text, ":mm", " am "/" pm ".
std::string clockText(const std::string& time);
// The date text of row 1 for a "mm-dd-yyyy" date: month name, day without leading zero, year.
std::string titleRowDate(const std::string& date);

// Draws the title row and the menu bar and runs the menu until the user confirms the exit.
void runMainMenu(Program& program);

}  // namespace sumcraft
