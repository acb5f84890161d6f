#pragma once

#include <chrono>
#include <cstddef>
#include <string_view>

#include "base/fault_handler.h"
#include "model/print_journal.h"

namespace sumcraft {

// SUMCRFT1.RUN, the journal of print runs (its lines: model/print_journal.h), and TEMP.RUN, the
// scratch file of the rewrite that drops its oldest runs.
inline constexpr std::string_view kJournalFileName = "SUMCRFT1.RUN";
inline constexpr std::string_view kJournalScratchFileName = "TEMP.RUN";

// How many runs the journal keeps: once it holds `keep` + `growth` lines, a rewrite keeps the
// newest `keep`, so that the rewrite comes once every `growth` runs, not with every run.
struct JournalLimits {
    std::size_t keep = kJournalKeptRuns;
    std::size_t growth = kJournalKeptRuns / 10;
    // How long an append waits for another program's hold of the lock: far longer than any
    // append or rewrite takes.
    std::chrono::milliseconds lockWait{5000};
};

// The most bytes a reader takes of the journal, from its end: as many of the longest lines as
// the journal ever holds.
std::size_t journalReadLimit(const JournalLimits& limits = {});

// Appends the run's line to the journal (created when missing, never through a link; a folder,
// a pipe or a device at its name is refused at once), as one write under the journal's advisory
// lock (55 when another program held it past the limits' wait), forced to the disk before the lock
// is let go; a line that an earlier append left without its end is ended first, as a damaged line,
// so that it stays apart from this one. Once the journal has grown past the limits, its oldest
// lines are dropped by a crash-safe rewrite through TEMP.RUN, still under the lock. Abandoned when
// a step was: the journal then holds the line whole or not at all (a torn line, which readers pass
// over, only when the disk failed part way).
StepOutcome appendPrintRun(FaultHandler& faults, const PrintedRun& run,
                           const JournalLimits& limits = {});

// What was read of the journal.
struct JournalRead {
    bool exists = false;  // false: there is no journal (none is made by reading)
    JournalText text;     // its runs, oldest first, and the damaged lines passed over
};

// Reads the journal, at most journalReadLimit() bytes from its end, without waiting for a
// writer; a last line being written (or cut short) is ignored. A missing journal has no runs.
StepOutcome readPrintJournal(FaultHandler& faults, JournalRead& read,
                             const JournalLimits& limits = {});

}  // namespace sumcraft
