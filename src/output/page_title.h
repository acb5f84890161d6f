#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/fault_handler.h"
#include "model/problem_type.h"
#include "output/output_back_end.h"
#include "output/output_channel.h"

namespace sumcraft {

// Worksheet page or answer page.
enum class PageKind { Worksheet, Answer };

// What ties the pages of one print run together: the page codes and the active header, fixed
// when the first worksheet page starts and reused by the answer pages.
struct PageTitleState {
    std::array<int, 6> pageCodes{};  // pages 1..5; index 0 unused
    std::string headerText;          // the active header after the date replacement, or empty
};

// The marks of a run: the active header as printing takes it (" Blank header" is none) and the
// five page codes of the run code (the one its problems were generated from).
PageTitleState newPageMarks(std::string_view activeHeader, int runCode);
// Writes the title lines the printer gets for page p: Abandoned when a write was abandoned (the
// title stops at its next marked line).
StepOutcome writePrinterTitle(OutputChannel& channel, const PageTitleState& state, PageKind kind,
                              int page, ProblemType type);
// The two title lines a text file gets for worksheet page p: the header line, the code line.
std::array<std::string, 2> worksheetTitleLines(const PageTitleState& state, int page);
// The title line a text file gets for answer page p.
std::string answerTitleLine(const PageTitleState& state, int page, ProblemType type);
// Prints a sample of a header being edited, as page 1 with "###" for the code, dated `date`;
// Abandoned when the first line was abandoned or a later one was (then the printout is ended
// without asking `faults`).
StepOutcome writeSampleHeader(OutputBackEnd& out, FaultHandler& faults, std::string_view headerText,
                              std::string_view date);

}  // namespace sumcraft
