#pragma once

#include <array>
#include <string>
#include <string_view>

#include "screens/print/output_channel.h"

class Console;
struct Program;

// Worksheet page or answer page.
enum class PageKind { Worksheet, Answer };

// What ties the pages of one print run together: the page codes and the active header, fixed
// when the first worksheet page starts and reused by the answer pages.
struct PageTitleState {
    std::array<int, 6> pageCodes{};  // pages 1..5; index 0 unused
    std::string headerText;          // the active header after the date replacement, or empty
};

// The active header of the header file for today's date, or empty (missing, unreadable, no
// record); failures are silent. Leaves row 25 blank in white on blue.
std::string readActiveHeader(Program& program);
// The "Downloading to" box for the destination at the caller's position, showing the page;
// sent to the terminal at once, before the page's lines are written.
void drawDownloadStatus(Console& console, Destination destination, int callerCode, int page);
// Draws the status box; on worksheet page 1 fixes the page codes and header; for the printer
// writes the page's title lines. False when a write was abandoned (abandonFlag is 1).
bool writePageTitle(Program& program, PageTitleState& state, OutputChannel& channel,
                    std::string_view problemType, int page, PageKind kind, int callerCode);
// The two title lines a text file gets for worksheet page p: the header line, the code line.
std::array<std::string, 2> worksheetTitleLines(const PageTitleState& state, int page);
// The title line a text file gets for answer page p.
std::string answerTitleLine(const PageTitleState& state, int page, std::string_view problemType);
// Prints a sample of a header being edited on the printer (page 1, "###" for the code).
void printSampleHeader(Program& program, std::string_view headerText);
