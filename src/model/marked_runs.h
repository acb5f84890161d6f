#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/page_marks.h"
#include "model/print_journal.h"

namespace sumcraft {

// The journal's runs as a front end shows them and finds a mark's run in them, in the words
// every front end uses (the command line, the browser's server).

// A format's name as a run shows it: UTF-8, control bytes escaped, quoted; settings never saved
// as "settings not saved".
std::string shownRunName(std::string_view name);
// The marks of the run as printed, page 1 first: "437-1 738-2 112-3".
std::string marksText(const PrintedRun& run);
// The run in words: "the run of 2025-03-14 09:30:05 ("Week 1": 437-1 738-2)".
std::string runText(const PrintedRun& run);

// How the journal answers a mark.
enum class MarkFound {
    Run,        // the newest run of the mark's code printed the page
    NoRun,      // no run of the journal has the mark's code
    PastPages,  // the run of that code printed fewer pages than the mark's
};

// The run whose page a mark rebuilds, or why no run does.
struct RunOfMark {
    MarkFound found = MarkFound::NoRun;
    std::optional<PrintedRun> run;   // the newest run of the code (also past its pages)
    std::string refusal;             // when there is no page: what the journal holds instead
    std::vector<std::string> notes;  // the older runs that had the same code
};

// The newest of the runs (oldest first, as the journal `journalFile` holds them; `journalExists`
// false when there is none) whose code the mark gives, with a note for each other run of the
// code (a line of the same run, sent on to another output, is none). A mark of no run, or of a
// page past the run's pages, comes with a refusal that names what the journal holds.
RunOfMark runOfMark(const std::vector<PrintedRun>& runs, bool journalExists,
                    std::string_view journalFile, const PageMark& mark);

}  // namespace sumcraft
