#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/number_range.h"
#include "model/page_marks.h"
#include "model/regrouping.h"
#include "model/worksheet_entries.h"
#include "platform/settings.h"

namespace sumcraft {

// What the program was asked to do by its arguments.
enum class CommandKind {
    FullScreen,  // no argument: the full-screen program
    Help,
    Version,
    List,     // the saved formats, one a line
    Print,    // worksheets of a saved format, of settings options, or a page of a journal's run
    Save,     // settings options saved as a format
    History,  // the journal's print runs, newest first
    Serve,    // the browser's server: its arguments are its own (the web module reads them)
};

// The settings options of `print` and `save`, as given; each is none, or empty, when not given.
// They become settings only through the range editor's rules (cli/settings_options.h).
struct SettingsOptions {
    std::optional<ProblemType> type;
    std::vector<int> digits;          // top, (middle,) bottom
    std::vector<NumberRange> ranges;  // the same numbers' minimum and maximum
    std::optional<DivisionAnswers> divisionAnswers;
    std::optional<TopDigitRule> topDigitRule;
    std::optional<VarietyMix> mix;
    std::optional<Regrouping> regrouping;
    std::optional<int> across;
    std::optional<int> down;

    // True when any settings option was given.
    bool any() const;
};

// The choices of `print`.
struct PrintOptions {
    std::string formatName;  // as given, blanks around it not counting; empty for none
    int pageCount = 1;
    bool allTheSame = false;
    bool answers = false;
    std::string outputFile;             // empty: the printer
    std::optional<PageMark> mark;       // rebuild only the page that carried it
    std::optional<PageDesign> design;   // the look of PDF pages; none: SUMCRAFT_DESIGN's
    std::optional<char> answerLine;     // the column layout's answer line; none: the default
    std::optional<int> divisionFormat;  // the division layout 1..6; none: the default
    bool dryRun = false;                // show the settings and the count, write nothing
    SettingsOptions settings;           // the worksheet's settings, instead of a format's name
};

// The choices of `save`.
struct SaveOptions {
    std::string formatName;  // as given
    SettingsOptions settings;
    bool replace = false;  // a format of the name may be replaced
    bool dryRun = false;
};

// The choices of `history`.
struct HistoryOptions {
    std::optional<int> last;                // only the newest N runs
    std::optional<std::string> formatName;  // only the runs of this format
};

// The arguments read: a command and its choices, or why they were refused.
struct CommandLine {
    CommandKind kind = CommandKind::FullScreen;
    PrintOptions print;
    std::string refusal;  // not empty: the arguments are refused for this reason
    SaveOptions save;
    HistoryOptions history;

    // True when the arguments make a command that can run.
    bool accepted() const { return refusal.empty(); }
};

// Reads the arguments after the program's name.
CommandLine parseCommandLine(std::span<const std::string_view> arguments);

// What --help prints: the forms of the program, its commands and their options, the settings.
std::string helpText();

}  // namespace sumcraft
