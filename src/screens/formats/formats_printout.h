#pragma once

struct Program;

// Asks "List of formats will be printed Y/N " and, on Y, prints every saved format as one line
// of a plain-text report on the printer, with a heading and a legend and a form feed at the end.
// With no saved formats it shows " No Saved Formats " until Esc and touches no printer. An
// abandoned line stops the report (the first line: nothing is printed).
void printFormatsList(Program& program);
