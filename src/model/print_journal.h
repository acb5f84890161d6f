#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/page_design.h"
#include "model/page_marks.h"
#include "model/problem_generator.h"
#include "model/worksheet_format.h"

namespace sumcraft {

// The journal of print runs: one text line per run, from any front end, that holds everything a
// page's mark needs to rebuild the page (the run code, the whole settings, the page mode, the
// answer line and the division format) and what the history shows (the time, the format's name,
// the pages, the answers, where the pages went, the design). This is the line format; the file
// is storage's.
//
// A line, ending in CR LF:
//   2025-03-14 09:30:05 run=437 pages=3 mode=each answers=yes to=pdf design=classroom
//   line=dash division=5 type=Addition across=5 down=6 top-digits=2 option=0 bottom-digits=2
//   min=10,10,10 max=99,99,99 unique=855 regrouping=any name=Week 1
// (one line; wrapped here). The date and time come first, then fields of the form key=value in
// any order, each once; `name` is last and takes the rest of the line: the name in UTF-8, its
// control characters and backslashes written \xHH. A reader passes over keys it does not know,
// so that a later program may add some; a line that lacks a field, repeats one or holds a value
// out of its range is damaged and passed over.

// The newest runs the journal keeps; older lines are dropped when it grows past them.
inline constexpr std::size_t kJournalKeptRuns = 2000;
// The longest line a reader takes; a longer one is damaged. A line of the longest name, all
// escaped, and of every field at its widest stays well below it.
inline constexpr std::size_t kLongestJournalLine = 512;

// Where a run's pages went: a printer, a text file, a PDF, or the browser's preview of the real
// sheets (which a teacher may print from the browser, so its marks must rebuild their pages too).
enum class RunOutput { Printer, TextFile, Pdf, Preview };

// The local date and time a run was printed at.
struct RunTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const RunTime&) const = default;
};

// One print run as the journal holds it.
struct PrintedRun {
    RunTime time;
    int runCode = kLowestPageCode;
    // The settings printed; formatName is empty for settings that were never saved.
    WorksheetFormat settings;
    int pageCount = 1;
    int pageMode = kEachPageDifferent;
    bool answers = false;  // the answer pages were printed too
    RunOutput output = RunOutput::Printer;
    PageDesign design = PageDesign::Printer;
    char answerLine = '-';   // the column layout's answer line
    int divisionFormat = 5;  // how the division layout writes a division, 1..6

    bool operator==(const PrintedRun&) const = default;
};

// An answer-line style: its word (the option's and the journal's) and its character.
struct AnswerLineStyle {
    std::string_view word;
    char lineChar;
};

// The print run's four answer lines: "-" (the default), "_", a solid line and a laser printer's
// overline.
inline constexpr std::array<AnswerLineStyle, 4> kAnswerLineStyles = {{
    {"dash", '-'},
    {"underline", '_'},
    {"solid", static_cast<char>(196)},
    {"overline", static_cast<char>(176)},
}};
// The division layouts a run can print, 1..kDivisionFormatCount.
inline constexpr int kDivisionFormatCount = 6;

// The answer line a word names (exactly, in lower case); none for any other word.
std::optional<char> answerLineNamed(std::string_view word);
// The word of an answer line; empty for a character that is none of them.
std::string_view answerLineWord(char lineChar);
// The word of an output: "printer", "text", "pdf", "preview".
std::string_view runOutputWord(RunOutput output);

// The run's line, CR LF at its end.
std::string journalLine(const PrintedRun& run);
// The run a line holds (without its line end); none for a damaged line, also one whose
// settings fail the format check.
std::optional<PrintedRun> parseJournalLine(std::string_view line);

// What a reader found in the journal's bytes.
struct JournalText {
    std::vector<PrintedRun> runs;  // oldest first
    int damagedLines = 0;          // whole lines passed over
};

// The runs of the journal's bytes. A last line without its line end is an append cut short and
// is ignored; so is what precedes the first line end when the bytes start inside the file
// (`fromStart` false: the file was read from the end, where the newest runs are).
JournalText readJournalText(std::string_view bytes, bool fromStart);

// The marks the run printed, page 1 first: "437-1", "738-2", ...
std::vector<PageMark> marksOfRun(const PrintedRun& run);
// The date and time as the history shows them: "2025-03-14 09:30:05".
std::string runTimeText(const RunTime& time);

// The journal's runs that printed a mark: the newest run whose run code the mark gives, and
// how many older runs had that code too.
struct MarkedRun {
    std::optional<std::size_t> newest;  // index into the runs; none when no run had the code
    std::vector<std::size_t> older;     // other runs of that code, newest first
};
MarkedRun findMarkedRun(const std::vector<PrintedRun>& runs, const PageMark& mark);

}  // namespace sumcraft
