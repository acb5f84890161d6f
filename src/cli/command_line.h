#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/page_marks.h"
#include "platform/settings.h"

namespace sumcraft {

// What the program was asked to do by its arguments.
enum class CommandKind {
    FullScreen,  // no argument: the full-screen program
    Help,
    Version,
    List,   // the saved formats, one a line
    Print,  // worksheets of a saved format
    Serve,  // the browser's server: its arguments are its own (the web module reads them)
};

// The choices of `print`.
struct PrintOptions {
    std::string formatName;  // as given, blanks around it not counting
    int pageCount = 1;
    bool allTheSame = false;
    bool answers = false;
    std::string outputFile;            // empty: the printer
    std::optional<PageMark> mark;      // rebuild only the page that carried it
    std::optional<PageDesign> design;  // the look of PDF pages; none: SUMCRAFT_DESIGN's
};

// The arguments read: a command and its choices, or why they were refused.
struct CommandLine {
    CommandKind kind = CommandKind::FullScreen;
    PrintOptions print;
    std::string refusal;  // not empty: the arguments are refused for this reason

    // True when the arguments make a command that can run.
    bool accepted() const { return refusal.empty(); }
};

// Reads the arguments after the program's name.
CommandLine parseCommandLine(std::span<const std::string_view> arguments);

// What --help prints: the forms of the program, its commands and their options, the settings.
std::string helpText();

}  // namespace sumcraft
