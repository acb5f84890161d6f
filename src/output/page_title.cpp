/*
 * Builds the header and page-code lines that stand at the top of a page. newPageMarks fixes the
 * header text and the codes once, and the title functions only read that state, so a worksheet and
 * its answer page show the same code. For a printer the lines go one by one through an
 * OutputChannel, where an abandoned write can cut the title short; for a text file they are
 * returned as strings.
 */
#include "output/page_title.h"

#include <initializer_list>

#include "base/text.h"
#include "model/header_record.h"
#include "model/page_marks.h"

namespace sumcraft {

namespace {

constexpr std::string_view kMargin = "      ";
constexpr int kPageCount = kMostMarkedPages;

std::string codeMark(int pageCode, int page) {
    return markText(PageMark{pageCode, page});
}

std::string headerLine(std::string_view header) {
    return std::string(kMargin) + std::string(header);
}

// Indexes pageCodes without a check, so the page must already have gone through validPage.
std::string codeLine(const PageTitleState& state, int page) {
    return std::string(kMargin) + codeMark(state.pageCodes[page], page);
}

// Brings a page into 1 to kPageCount, so that 0 becomes 1; kPageCount must stay below the six
// slots of pageCodes, which is indexed by page number.
int validPage(int page) {
    return page < 1 ? 1 : (page > kPageCount ? kPageCount : page);
}

// A printed title line, and whether an abandoned write stops the title after it.
struct TitleLine {
    std::string text;
    bool stopsWhenAbandoned;
};

// An abandoned line is noted and stops the title at the next marked line; the title as a whole
// is Abandoned when any of its lines was.
StepOutcome writeTitleLines(OutputChannel& channel, std::initializer_list<TitleLine> lines) {
    bool abandoned = false;
    for (const TitleLine& line : lines) {
        // The call stands left of the || so that the line is still sent when an earlier one was
        // abandoned; the other way round, short-circuiting would skip it.
        abandoned = channel.line(line.text) == StepOutcome::Abandoned || abandoned;
        // Tests the noted flag, not just this line's outcome: when the second line of a worksheet
        // title is abandoned, the header line is still sent and the title stops there, before the
        // code line.
        if (line.stopsWhenAbandoned && abandoned)
            return StepOutcome::Abandoned;
    }
    return abandoned ? StepOutcome::Abandoned : StepOutcome::Done;
}

}  // namespace

PageTitleState newPageMarks(std::string_view activeHeader, int runCode) {
    PageTitleState state;
    state.headerText = printedHeaderOf(activeHeader);
    for (int page = 1; page <= kPageCount; ++page)
        state.pageCodes[static_cast<std::size_t>(page)] = pageCodeOf(runCode, page);
    return state;
}

StepOutcome writePrinterTitle(OutputChannel& channel, const PageTitleState& state, PageKind kind,
                              int page, ProblemType type) {
    page = validPage(page);
    if (kind == PageKind::Worksheet) {
        return writeTitleLines(channel, {{"", true},
                                         {"", false},
                                         {headerLine(state.headerText), true},
                                         {codeLine(state, page), true},
                                         {"", false}});
    }
    return writeTitleLines(
        channel,
        {{"", true}, {"", false}, {answerTitleLine(state, page, type), false}, {"", false}});
}

std::array<std::string, 2> worksheetTitleLines(const PageTitleState& state, int page) {
    page = validPage(page);
    // A header left empty by the trimming gives an empty line here, without the margin that the
    // printer's title puts even before an empty header.
    const std::string header = withoutTrailingBlanks(state.headerText);
    return {header.empty() ? std::string() : headerLine(header), codeLine(state, page)};
}

std::string answerTitleLine(const PageTitleState& state, int page, ProblemType type) {
    page = validPage(page);
    return std::string(kMargin) + "ANSWER SHEET  " + codeMark(state.pageCodes[page], page) + "  " +
           std::string(problemTypeName(type));
}

StepOutcome writeSampleHeader(OutputBackEnd& out, FaultHandler& faults, std::string_view headerText,
                              std::string_view date) {
    const std::string text = replaceDatePlaceholderForSample(printedHeaderOf(headerText), date);
    OutputChannel channel(out, faults);
    const StepOutcome printed = writeTitleLines(channel, {{"", true},
                                                          {"", false},
                                                          {headerLine(text), false},
                                                          {std::string(kMargin) + "###-1", false},
                                                          {"", false}});
    // After an abandon the channel ends the printout itself, without asking again.
    return printed == StepOutcome::Done ? channel.close() : printed;
}

}  // namespace sumcraft
