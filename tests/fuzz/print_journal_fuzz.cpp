// SUMCRFT1.RUN as any file may hold it, read through the program's own reader: every run it
// gives is one the print run takes (its settings pass the format check), reads back from its own
// line, and prints marks of its own code; then a run is appended, which the journal gives back
// as its newest run with every run before it unchanged.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/data_file_harness.h"
#include "fuzz/fuzz_checks.h"
#include "model/format_check.h"
#include "model/print_journal.h"
#include "storage/print_journal_file.h"

namespace sumcraft {}  // namespace sumcraft

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sumcraft;
    const fuzz::Placement placement =
        fuzz::placementOf({reinterpret_cast<const char*>(data), size});
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fuzz::PlacedDataFile placed(kJournalFileName, placement, bytes);
    fuzz::KeptFaults faults;
    JournalRead read;
    const StepOutcome outcome = readPrintJournal(faults, read);
    if (!placed.isFile()) {
        fuzz::requireRefusedAsNoFile(outcome, faults);
        fuzz::KeptFaults appending;
        fuzz::require(appendPrintRun(appending, PrintedRun{}) == StepOutcome::Abandoned,
                      "nothing is appended to what is no file");
        return 0;
    }
    fuzz::require(outcome == StepOutcome::Done && read.exists, "a journal is read");
    for (const PrintedRun& run : read.text.runs) {
        fuzz::require(validateFormat(run.settings).valid, "a run's settings pass the check");
        std::string line = journalLine(run);
        line.resize(line.size() - 2);
        fuzz::require(parseJournalLine(line) == run, "a run reads back from its own line");
        for (const PageMark& mark : marksOfRun(run))
            fuzz::require(runCodeOf(mark) == run.runCode, "a run's marks give its code");
    }
    PrintedRun added;
    added.settings.problemType = ProblemType::Variety;
    added.settings.acrossCount = 3;
    added.settings.downCount = 3;
    added.settings.topDigits = 1;
    added.settings.bottomDigits = 1;
    added.settings.typeOption = 1;
    added.settings.rangeMax = {0, 9, 9, 9};
    added.settings.uniqueCount = 100;
    added.settings.formatName = "added";
    fuzz::KeptFaults appending;
    fuzz::require(appendPrintRun(appending, added) == StepOutcome::Done, "a run is appended");
    JournalRead after;
    fuzz::KeptFaults reading;
    fuzz::require(readPrintJournal(reading, after) == StepOutcome::Done, "the journal reads");
    fuzz::require(!after.text.runs.empty() && after.text.runs.back() == added,
                  "the appended run is the newest");
    // Runs before it stay, unless the journal was read from its end (then the oldest may go).
    if (bytes.size() <= journalReadLimit()) {
        const std::vector<PrintedRun> before(after.text.runs.begin(), after.text.runs.end() - 1);
        fuzz::require(before == read.text.runs, "an append leaves every earlier run as it was");
    }
    return 0;
}
