#include "model/marked_runs.h"

#include "base/cp437.h"
#include "base/text.h"

namespace sumcraft {

namespace {

// What the journal holds, as a refusal names it: "it holds 12 runs, from 2025-03-01 10:00:00 to
// 2025-03-14 09:30:05".
std::string holdings(const std::vector<PrintedRun>& runs, bool exists,
                     std::string_view journalFile) {
    if (!exists)
        return "there is no " + std::string(journalFile) + " in this folder";
    if (runs.empty())
        return std::string(journalFile) + " holds no print runs";
    if (runs.size() == 1)
        return std::string(journalFile) + " holds one run, of " + runTimeText(runs.front().time);
    return std::string(journalFile) + " holds " + std::to_string(runs.size()) + " runs, from " +
           runTimeText(runs.front().time) + " to " + runTimeText(runs.back().time);
}

// A page of a newer run that printed the code under another page number: what the user may
// have meant.
std::string otherPageOfCode(const std::vector<PrintedRun>& runs, const PageMark& mark) {
    for (std::size_t i = runs.size(); i-- > 0;) {
        for (const PageMark& printed : marksOfRun(runs[i])) {
            if (printed.code == mark.code)
                return "; " + std::to_string(mark.code) + " is the code of page " +
                       std::to_string(printed.page) + " (" + markText(printed) + ") of " +
                       runText(runs[i]);
        }
    }
    return {};
}

// True when two lines of the journal are of one run: the same code, settings and pages.
bool sameRun(const PrintedRun& a, const PrintedRun& b) {
    return a.runCode == b.runCode && a.settings == b.settings && a.pageCount == b.pageCount &&
           a.pageMode == b.pageMode && a.answerLine == b.answerLine &&
           a.divisionFormat == b.divisionFormat;
}

}  // namespace

std::string runText(const PrintedRun& run) {
    return "the run of " + runTimeText(run.time) + " (" + shownRunName(run.settings.formatName) +
           ": " + marksText(run) + ")";
}

std::string shownRunName(std::string_view name) {
    if (name.empty())
        return "settings not saved";
    return "\"" + cp437::toUtf8(escapeControls(name)) + "\"";
}

std::string marksText(const PrintedRun& run) {
    std::string text;
    for (const PageMark& mark : marksOfRun(run))
        text += (text.empty() ? "" : " ") + markText(mark);
    return text;
}

RunOfMark runOfMark(const std::vector<PrintedRun>& runs, bool journalExists,
                    std::string_view journalFile, const PageMark& mark) {
    RunOfMark found;
    const MarkedRun marked = findMarkedRun(runs, mark);
    if (!marked.newest) {
        found.refusal = "no print run in the journal printed the mark " + markText(mark) + ": " +
                        holdings(runs, journalExists, journalFile) + otherPageOfCode(runs, mark);
        return found;
    }
    const PrintedRun& run = runs[*marked.newest];
    found.run = run;
    for (const std::size_t older : marked.older) {
        // The same run sent on (a preview, then its PDF) is no other run of the code.
        if (sameRun(runs[older], run))
            continue;
        found.notes.push_back("another run had the code of " + markText(mark) +
                              " too: " + runText(runs[older]) +
                              "; the newest is rebuilt (sumcraft1 history lists both)");
    }
    if (mark.page > run.pageCount) {
        found.found = MarkFound::PastPages;
        found.refusal = "the mark " + markText(mark) + " is on no page: " + runText(run) +
                        " printed " + std::to_string(run.pageCount) +
                        (run.pageCount == 1 ? " page" : " pages");
        return found;
    }
    found.found = MarkFound::Run;
    return found;
}

}  // namespace sumcraft
