#include "screens/print/page_title.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>

#include "model/header_record.h"
#include "platform/number_text.h"
#include "screens/program.h"
#include "storage/header_file.h"
#include "ui/console.h"
#include "ui/windows.h"

namespace {

constexpr std::string_view kMargin = "      ";
constexpr int kPageCount = 5;

std::string withoutTrailingBlanks(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view{}
                                                     : text.substr(0, end + 1));
}

std::string codeMark(int pageCode, int page) {
    return std::to_string(pageCode) + "-" + std::to_string(page);
}

std::string headerLine(std::string_view header) {
    return std::string(kMargin) + std::string(header);
}

std::string codeLine(const PageTitleState& state, int page) {
    return std::string(kMargin) + codeMark(state.pageCodes[page], page);
}

// Page codes drawn anew for every run, so that two runs differ.
void drawPageCodes(Console& console, PageTitleState& state) {
    console.reseedRandom(console.secondsSinceMidnight());
    for (int page = 1; page <= kPageCount; ++page)
        state.pageCodes[page] = 100 + static_cast<int>(std::floor(console.randomUnit() * 900.0));
}

int validPage(int page) {
    return page < 1 ? 1 : (page > kPageCount ? kPageCount : page);
}

// The printed title lines; each marked line stops the title when its write was abandoned.
struct TitleLine {
    std::string text;
    bool stopWhenAbandoned;
};

bool writeTitleLines(Program& program, OutputChannel& channel,
                     std::initializer_list<TitleLine> lines) {
    program.abandonFlag = 0;
    for (const TitleLine& line : lines) {
        channel.line(line.text);
        if (line.stopWhenAbandoned && program.abandonFlag == 1)
            return false;
    }
    return program.abandonFlag == 0;
}

}  // namespace

std::string readActiveHeader(Program& program) {
    Console& console = program.console;
    std::string header = readActiveHeader(console.currentDate());
    console.writeAt(25, 1, blankRun(80), colors::kHintBar);
    return header;
}

void drawDownloadStatus(Console& console, Destination destination, int callerCode, int page) {
    const int base = callerCode == 2 ? 50 : 4;
    const std::string_view word = destination == Destination::File ? "file" : "printer";
    console.writeAt(25, 1, blankRun(80), ColorPair{3, 1});
    clearArea(console, 19, base + 3, 2, 18, 0, 3);
    console.writeAt(19, base + 5, "Downloading to");
    console.writeAt(
        20, base + 5,
        blankRun((14 - static_cast<int>(word.size())) / 2) + std::string(word) + blankRun(4));
    console.writeAt(21, base + 5, "   Page ");
    console.setColors(1, 3);
    console.write(integerItem(page));
    // Shown at once: a printer can take its time over the page that follows.
    console.refresh();
}

bool writePageTitle(Program& program, PageTitleState& state, OutputChannel& channel,
                    std::string_view problemType, int page, PageKind kind, int callerCode) {
    page = validPage(page);
    drawDownloadStatus(program.console, channel.destination(), callerCode, page);
    if (kind == PageKind::Worksheet && page == 1) {
        state.headerText = printedHeaderOf(readActiveHeader(program));
        drawPageCodes(program.console, state);
    }
    if (channel.destination() != Destination::Printer)
        return true;
    if (kind == PageKind::Worksheet) {
        return writeTitleLines(program, channel,
                               {{"", true},
                                {"", false},
                                {headerLine(state.headerText), true},
                                {codeLine(state, page), true},
                                {"", false}});
    }
    return writeTitleLines(
        program, channel,
        {{"", true}, {"", false}, {answerTitleLine(state, page, problemType), false}, {"", false}});
}

std::array<std::string, 2> worksheetTitleLines(const PageTitleState& state, int page) {
    page = validPage(page);
    const std::string header = withoutTrailingBlanks(state.headerText);
    return {header.empty() ? std::string() : headerLine(header), codeLine(state, page)};
}

std::string answerTitleLine(const PageTitleState& state, int page, std::string_view problemType) {
    page = validPage(page);
    return std::string(kMargin) + "ANSWER SHEET  " + codeMark(state.pageCodes[page], page) + "  " +
           std::string(problemType);
}

void printSampleHeader(Program& program, std::string_view headerText) {
    const std::string text =
        replaceDatePlaceholderForSample(printedHeaderOf(headerText), program.console.currentDate());
    OutputChannel channel(program);
    const bool printed = writeTitleLines(program, channel,
                                         {{"", true},
                                          {"", false},
                                          {headerLine(text), false},
                                          {std::string(kMargin) + "###-1", false},
                                          {"", false}});
    // After an abandon the channel ends the job itself, without the trap.
    if (printed)
        channel.close();
}
