#pragma once

#include <string_view>

#include "model/problem_generator.h"
#include "screens/print/output_channel.h"

struct Program;

// What the print run hands the page composer: the problems and how to lay them out and where.
struct ComposeRequest {
    std::string_view problemType;  // the type text, blanks trimmed ("Variety" for a mix)
    const ProblemGrid& grid;
    int acrossCount = 3;
    int downCount = 3;
    int typeOption = 0;  // the middle-number digits of an addition; 0 for none
    int pageCount = 1;
    int callerCode = 1;  // 1 from the setup flow (windows at the left), 2 from a saved format
    Destination destination = Destination::Printer;
    int lineStyle = '-';  // the answer-line character, or the division format 1..6
};

// Writes every worksheet page of the run to the printer or a file the user names (asking
// before overwriting one), then, on Enter at " ANSWERS ", one answer page per worksheet page.
// Returns true only when the user left the file-name entry with Esc. An abandoned write ends
// the run with what was written; the composer's windows are blanked and every file is closed.
bool composePages(Program& program, const ComposeRequest& request);
