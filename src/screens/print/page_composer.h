#pragma once

#include <string_view>

#include "model/page_marks.h"
#include "model/problem_generator.h"
#include "output/print_progress.h"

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
    int lineStyle = '-';            // the answer-line character, or the division format 1..6
    int runCode = kLowestPageCode;  // the run code the grid was generated from
};

// How a run of the page composer ended.
enum class ComposeEnding {
    Finished,       // the worksheet and the answer pages written
    NameCancelled,  // Esc in the file-name entry: the print run offers its destinations again
    Stopped,        // an abandoned step, or Esc at the answers question
};

// Writes every worksheet page of the run to the printer or a file the user names (asking
// before overwriting one), then, on Enter at " ANSWERS ", one answer page per worksheet page.
// An abandoned write ends the run with what was written; the composer's windows are blanked
// and every file is closed.
ComposeEnding composePages(Program& program, const ComposeRequest& request);
