// SUMCRFT1.PRN as any file may hold it, read through the program's own reader: no further than
// its 13 lines reach, refused only when damaged, and the function list's title and items, the
// line behind every item and the bytes it sends.

#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/data_file_harness.h"
#include "fuzz/fuzz_checks.h"
#include "model/code_line.h"
#include "model/installed_printer.h"
#include "storage/installed_printer_file.h"

namespace sumcraft {}  // namespace sumcraft

// Puts the input in place as the file, reads it through readInstalledPrinterFile and works out
// from the same bytes what that read should have given. An abandoned read ends the run once the
// refusal is shown to be deserved; otherwise the text read is parsed and its title, items and
// function lines are checked in turn.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sumcraft;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fuzz::Placement placement = fuzz::placementOf(bytes);
    const fuzz::PlacedDataFile placed(kInstalledPrinterFile, placement, bytes);
    fuzz::KeptFaults faults;
    std::string read;
    const StepOutcome outcome = readInstalledPrinterFile(faults, read);
    if (!placed.isFile()) {
        fuzz::requireRefusedAsNoFile(outcome, faults);
        return 0;
    }
    const std::string_view reach = bytes.substr(0, std::min(size, kInstalledPrinterReach));
    // A file of exactly the reach still counts as whole; with one byte more, holdsInstalledPrinter
    // is told that it sees a cut piece.
    const bool whole = size <= kInstalledPrinterReach;
    if (outcome == StepOutcome::Abandoned) {
        fuzz::require(faults.asked == std::vector<ErrorNumber>{errors::kDiskMediaError} &&
                          !holdsInstalledPrinter(reach, whole),
                      "only a damaged file is refused");
        return 0;
    }
    fuzz::require(read == reach, "the file is read as far as its lines reach");
    const InstalledPrinter printer = readInstalledPrinter(read);
    // Parsing the full input must give the same lines as parsing the cut text, which shows that no
    // byte past the reach matters to them.
    fuzz::require(printer.lines == readInstalledPrinter(bytes).lines,
                  "what is read holds every line the reader takes");
    fuzz::require(printer.lines.size() <= InstalledPrinter::kMostLines, "at most 13 lines");
    fuzz::require(printer.title.size() <= InstalledPrinter::kShownLength, "a title within 15");
    fuzz::require(
        !printer.items.empty() && printer.items.size() <= InstalledPrinter::kMostFunctions,
        "1 to 12 items");
    const int items = static_cast<int>(printer.items.size());
    fuzz::require(printer.setPageItem >= 0 && printer.setPageItem <= items,
                  "the Set Page item among the items");
    for (const std::string& item : printer.items)
        fuzz::require(item.size() <= InstalledPrinter::kShownLength || item == kNoPrinterCodes ||
                          item == kNoInstalledPrinter,
                      "function names within 15");
    // Runs past both ends on purpose: with 12 items it asks for -1 to 13, so functionOf has to
    // cope with numbers that match no item.
    for (int item = -1; item <= items + 1; ++item) {
        const CodeLine line = parseCodeLine(printer.functionOf(item));
        // The answer is dropped; the call only has to return for whatever number the line held.
        for (long code : line.codes)
            isByteCode(code);
    }
    return 0;
}
