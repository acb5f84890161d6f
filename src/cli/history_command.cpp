/*
 * Turns the print journal into lines of padded columns. historyCommand reads the journal, gathers
 * pointers to the runs that pass the name and number choices, and writes only once the choice is
 * complete, so a search that finds nothing leaves `out` empty and puts its one line on the report.
 * The pointers aim into the journal read at the start, which must stay alive and unchanged until
 * the last line is written.
 */
#include "cli/history_command.h"

#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/text.h"
#include "cli/journal_runs.h"
#include "model/print_journal.h"

namespace sumcraft {

namespace {

constexpr std::size_t kGap = 2;
// The marks of five pages: "437-1 738-2 112-3 905-4 241-5".
constexpr std::size_t kMarksWidth = 5 * 6 - 1;
constexpr std::size_t kTypeWidth = 14;
constexpr std::string_view kNotSaved = "(not saved)";

// Text longer than the width is kept whole, so it pushes the later columns to the right;
// nameColumn cuts instead.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width)
        text.resize(width, ' ');
    return text;
}

// The name in its column: as stored, cut or padded to the field's width, in UTF-8.
std::string nameColumn(const std::string& name) {
    const std::string stored = name.empty() ? std::string(kNotSaved) : escapeControls(name);
    // The fit comes before the conversion: in code page 437 one byte is one glyph, while in UTF-8
    // a glyph may take several, and a cut could split it.
    return cp437::toUtf8(fitToWidth(stored, kFormatNameWidth));
}

std::string pagesText(const PrintedRun& run) {
    if (run.pageCount == 1)
        return "1 page";
    return std::to_string(run.pageCount) + " pages " +
           (run.pageMode == kAllPagesSame ? "all the same" : "each different");
}

std::string outputText(const PrintedRun& run) {
    const bool classroom = run.design == PageDesign::Classroom;
    switch (run.output) {
        case RunOutput::TextFile:
            return "text file";
        case RunOutput::Pdf:
            return classroom ? "PDF (classroom)" : "PDF";
        case RunOutput::Preview:
            return classroom ? "browser preview (classroom)" : "browser preview";
        case RunOutput::Printer:
            break;
    }
    return classroom ? "printer (classroom)" : "printer";
}

std::string historyLine(const PrintedRun& run) {
    const std::string gap(kGap, ' ');
    const WorksheetFormat& s = run.settings;
    return runTimeText(run.time) + gap + padded(marksText(run), kMarksWidth) + gap +
           nameColumn(s.formatName) + gap +
           padded(std::string(problemTypeName(s.problemType)), kTypeWidth) + " " +
           padded(std::to_string(s.acrossCount) + " x " + std::to_string(s.downCount), 7) + gap +
           pagesText(run) + (run.answers ? ", answers, " : ", ") + outputText(run);
}

}  // namespace

ExitStatus historyCommand(const HistoryOptions& options, ErrorReport& report, std::ostream& out) {
    const std::optional<JournalRead> journal = readJournalRuns(report);
    if (!journal)
        return ExitStatus::JobFailed;
    if (!journal->exists) {
        report.say("No print runs: there is no " + std::string(kJournalFileName) +
                   " in this folder");
        return ExitStatus::Done;
    }
    std::optional<std::string> wanted;
    if (options.formatName) {
        const std::optional<std::string> codes = cp437::fromUtf8(*options.formatName);
        wanted = codes ? trimBlanks(*codes) : std::string("\n");  // a name no run has
    }
    std::vector<const PrintedRun*> shown;
    const std::vector<PrintedRun>& runs = journal->text.runs;
    // Runs are appended to the journal, so walking back from the end gives the newest first. The
    // test is made before the decrement: three runs give 2, 1, 0, and an empty journal gives no
    // pass.
    for (std::size_t i = runs.size(); i-- > 0;) {
        // The limit counts the runs that matched, not those looked at: a last of 2 with a format's
        // name gives the two newest runs of that format.
        if (options.last && shown.size() >= static_cast<std::size_t>(*options.last))
            break;
        if (!wanted || runs[i].settings.formatName == *wanted)
            shown.push_back(&runs[i]);
    }
    if (shown.empty()) {
        report.say(options.formatName
                       ? "No print runs of \"" + escapeControls(trimBlanks(*options.formatName)) +
                             "\" in " + std::string(kJournalFileName)
                       : "No print runs in " + std::string(kJournalFileName));
        return ExitStatus::Done;
    }
    for (const PrintedRun* run : shown)
        out << historyLine(*run) << '\n';
    return ExitStatus::Done;
}

}  // namespace sumcraft
