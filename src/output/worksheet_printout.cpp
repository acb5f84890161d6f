/*
 * Writes a print run in two passes, worksheets first and answers second, through one channel that
 * the first pass starts and close() ends. The worksheet pass also fixes marks_, which the titles
 * and bodies of both passes read, so the answer pass has to follow it on the same object. For each
 * page the title lines go out first, then the body lines, and then the page's problems go to the
 * back end. The first abandoned step ends the pass.
 */
#include "output/worksheet_printout.h"

#include <utility>

#include "base/text.h"
#include "output/worksheet_page.h"

namespace sumcraft {

// request_ stays a reference that is read again for every page, while shape_ is worked out once
// here. Changing the request's counts or formats afterwards would leave shape_ behind.
WorksheetPrintout::WorksheetPrintout(const PrintoutRequest& request, OutputBackEnd& out,
                                     PrintProgress& progress, HeaderSource activeHeader)
    : request_(request),
      progress_(progress),
      activeHeader_(std::move(activeHeader)),
      out_(out),
      shape_{layoutOf(request.grid), request.acrossCount,
             request.downCount,      hasMiddleLine(request.problemType, request.typeOption),
             request.answerLine,     request.divisionFormat},
      channel_(out, progress) {}

StepOutcome WorksheetPrintout::writeWorksheetPages() {
    if (startPrintout() == StepOutcome::Abandoned)
        return StepOutcome::Abandoned;
    // Both ends count: firstPage 2 with pageCount 4 writes pages 2, 3 and 4.
    for (int page = request_.firstPage; page <= request_.pageCount; ++page) {
        if (writeWorksheetTitle(page) == StepOutcome::Abandoned ||
            writeBody(PageKind::Worksheet, page, worksheetBodyLines(request_.grid, page, shape_)) ==
                StepOutcome::Abandoned)
            return StepOutcome::Abandoned;
    }
    return StepOutcome::Done;
}

StepOutcome WorksheetPrintout::writeAnswerPages() {
    // A file is announced once for the pass, the printer page by page in writeAnswerTitle.
    if (toTextFile())
        progress_.showDestination(Destination::File, request_.firstPage);
    for (int page = request_.firstPage; page <= request_.pageCount; ++page) {
        if (writeAnswerTitle(page) == StepOutcome::Abandoned ||
            writeBody(PageKind::Answer, page, answerBodyLines(request_.grid, page, shape_)) ==
                StepOutcome::Abandoned)
            return StepOutcome::Abandoned;
    }
    return StepOutcome::Done;
}

// A text file is created only once the run's marks are fixed; the printer's line stream starts
// with its "Set Page" codes.
StepOutcome WorksheetPrintout::startPrintout() {
    if (toTextFile()) {
        progress_.showDestination(Destination::File, request_.firstPage);
        fixMarks();
        return channel_.start();
    }
    // setPageStopped is tested last, so that the codes before the stop are sent before the run
    // ends.
    if (channel_.start() == StepOutcome::Abandoned ||
        channel_.codes(request_.setPageCodes) == StepOutcome::Abandoned || request_.setPageStopped)
        return StepOutcome::Abandoned;
    return StepOutcome::Done;
}

void WorksheetPrintout::fixMarks() {
    // Calling an empty std::function throws, so a run without a header source gets an empty
    // header.
    const std::string header = activeHeader_ ? activeHeader_() : std::string();
    marks_ = newPageMarks(header, request_.runCode);
}

StepOutcome WorksheetPrintout::writeWorksheetTitle(int page) {
    if (!toTextFile()) {
        progress_.showDestination(request_.destination, page);
        if (page == request_.firstPage)
            fixMarks();
        return writePrinterTitle(channel_, marks_, PageKind::Worksheet, page, request_.problemType);
    }
    progress_.showPage(page);
    // The codes line of the first page takes the place of the bare line end that later pages begin
    // with.
    if (page == request_.firstPage) {
        if (channel_.codes(trimBlanks(request_.setPageCodes)) == StepOutcome::Abandoned ||
            channel_.endLine() == StepOutcome::Abandoned)
            return StepOutcome::Abandoned;
    } else if (channel_.endLine() == StepOutcome::Abandoned) {
        return StepOutcome::Abandoned;
    }
    const auto titleLines = worksheetTitleLines(marks_, page);
    return writeLines({{}, titleLines[0], titleLines[1], {}});
}

StepOutcome WorksheetPrintout::writeAnswerTitle(int page) {
    if (!toTextFile()) {
        progress_.showDestination(request_.destination, page);
        return writePrinterTitle(channel_, marks_, PageKind::Answer, page, request_.problemType);
    }
    progress_.showPage(page);
    // Two empty lines before the single title line make four in all, as many as writeLines gets
    // for a worksheet title.
    return writeLines({{}, {}, answerTitleLine(marks_, page, request_.problemType), {}});
}

StepOutcome WorksheetPrintout::writeLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (channel_.line(line) == StepOutcome::Abandoned)
            return StepOutcome::Abandoned;
    }
    return StepOutcome::Done;
}

StepOutcome WorksheetPrintout::writeBody(PageKind kind, int page,
                                         const std::vector<std::string>& lines) {
    if (writeLines(lines) == StepOutcome::Abandoned)
        return StepOutcome::Abandoned;
    // 0 stands for an unknown count. Page 2 rebuilt alone has pageCount 2 only to end the loop,
    // which is not the run's length.
    const int pageCount = request_.pageCountKnown ? request_.pageCount : 0;
    // Reached only when every line was written, so an abandoned page is never handed over.
    out_.takePage(worksheetPageOf(request_.grid, shape_, kind, page, pageCount, marks_,
                                  request_.problemType));
    return StepOutcome::Done;
}

}  // namespace sumcraft
