#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/page_layout.h"
#include "model/page_marks.h"
#include "model/problem_generator.h"
#include "output/output_back_end.h"
#include "output/output_channel.h"
#include "output/page_title.h"
#include "output/print_progress.h"

namespace sumcraft {

// The answer line and the division format every print run starts with.
inline constexpr char kDefaultLineChar = '-';
inline constexpr int kDefaultDivisionFormat = 5;

// What a print run hands the pipeline: the problems, how to lay them out, where they go.
struct PrintoutRequest {
    ProblemType problemType = ProblemType::Addition;
    const ProblemGrid& grid;
    int acrossCount = 3;
    int downCount = 3;
    int typeOption = 0;  // the middle-number digits of an addition; 0 for none
    int pageCount = 1;
    Destination destination = Destination::Printer;  // also shapes the line stream
    // The column layout's answer line, and how the division layout writes a division (1..6);
    // the grid decides the layout, which takes one of them.
    char answerLine = kDefaultLineChar;
    int divisionFormat = kDefaultDivisionFormat;
    // The installed printer's "Set Page" bytes: sent before the first page to the printer (a
    // PDF drops them), the first line of a text file (blanks trimmed).
    std::string setPageCodes{};
    // The send stopped at a code that is no byte: the printer gets the bytes before it and the
    // run ends there, as when the user abandons the send.
    bool setPageStopped = false;
    // The run code the grid was generated from; the pages' codes are made from it.
    int runCode = kLowestPageCode;
    // The printout holds pages firstPage..pageCount (one page rebuilt from its mark starts
    // later); the first of them gets what a printout's first page gets.
    int firstPage = 1;
    // False when the printout is one page rebuilt from its mark, so that the run's page count is
    // not known (a classroom page then shows "page 2", not "page 2 of 3").
    bool pageCountKnown = true;
};

// Record 1 of the headers with the date replaced, or empty; read when the printout starts.
using HeaderSource = std::function<std::string()>;

// The worksheet and answer pages of one print run written to a back end, without a screen:
// progress and every failed write go to the front end's PrintProgress. After the lines of each
// page the back end also gets the page's problems (takePage), for a PDF drawn from them. The two
// passes are two calls, so that a front end can ask whether the answers are wanted in between.
// Every abandoned write ends the pass with what was written so far.
class WorksheetPrintout {
  public:
    // A printout of the request to `out` (both outlive it); nothing is written yet.
    WorksheetPrintout(const PrintoutRequest& request, OutputBackEnd& out, PrintProgress& progress,
                      HeaderSource activeHeader);

    // Starts the printout and writes every worksheet page: the "Set Page" codes, then per page
    // its title (fixing the run's page codes and header on the first page) and body.
    StepOutcome writeWorksheetPages();
    // Writes one answer page per worksheet page, with the marks of the worksheet pass.
    StepOutcome writeAnswerPages();
    // Ends the printout (closes the file, ends the printer job); Done when nothing was started.
    StepOutcome close() { return channel_.close(); }

    // The run's page codes and header (fixed by the worksheet pass).
    const PageTitleState& marks() const { return marks_; }

  private:
    // A text file has a shape of its own; the printer and a PDF get the printer's line stream.
    bool toTextFile() const { return request_.destination == Destination::File; }
    StepOutcome startPrintout();
    void fixMarks();
    StepOutcome writeWorksheetTitle(int page);
    StepOutcome writeAnswerTitle(int page);
    StepOutcome writeLines(const std::vector<std::string>& lines);
    // Writes the page's body lines, then hands the back end the page's problems.
    StepOutcome writeBody(PageKind kind, int page, const std::vector<std::string>& lines);

    const PrintoutRequest& request_;
    PrintProgress& progress_;
    HeaderSource activeHeader_;
    OutputBackEnd& out_;
    PageShape shape_;
    OutputChannel channel_;
    PageTitleState marks_;
};

}  // namespace sumcraft
