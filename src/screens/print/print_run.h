#pragma once

namespace sumcraft {

struct Program;
struct WorksheetFormat;

// Asks for 1 to 5 pages and whether they differ, generates the problems once, then offers the
// destination menu (printer, file, answer-line style, printer functions) and hands the problems
// to the page composer; a cancelled file name brings the menu back with the same problems.
// callerCode 1 puts the windows at the left, 2 at the right. The settings are not changed;
// settings that fail the format check show nothing and return at once.
void printWorksheets(Program& program, const WorksheetFormat& settings, int callerCode);

}  // namespace sumcraft
