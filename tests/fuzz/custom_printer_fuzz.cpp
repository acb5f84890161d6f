// SUMCRFT1.PRC as any file may hold it, read through the program's own reader: 70-byte records,
// record 1 the name and the others one function line each, as the editor shows them and as an
// install turns them into the installed printer's lines.

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/data_file_harness.h"
#include "fuzz/fuzz_checks.h"
#include "model/code_line.h"
#include "model/installed_printer.h"
#include "model/text_lines.h"
#include "storage/custom_printer_file.h"

namespace sumcraft {

namespace {

constexpr std::size_t kRecordSize = 70;
// A longer file is cut here: 840 bytes hold 12 records, yet just 11 are expected back.
constexpr std::size_t kMostRecords = 11;

}  // namespace

}  // namespace sumcraft

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sumcraft;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fuzz::Placement placement = fuzz::placementOf(bytes);
    // Must outlive the read below, since its destructor leaves the scratch folder where the file
    // was put.
    const fuzz::PlacedDataFile placed(kCustomPrinterFile, placement, bytes);
    fuzz::KeptFaults faults;
    std::vector<std::string> records;
    const StepOutcome outcome = readCustomPrinterFile(faults, records);
    if (!placed.isFile()) {
        // The bytes are then just the marker text and never reached the name, so the record checks
        // below would not apply.
        fuzz::requireRefusedAsNoFile(outcome, faults);
        return 0;
    }
    fuzz::require(outcome == StepOutcome::Done, "a custom printer file is read");
    std::vector<std::string> lines;
    // A tail shorter than a record is dropped: 150 bytes give records at 0 and 70, and 140 + 70 is
    // past the end.
    for (std::size_t at = 0; at + kRecordSize <= bytes.size() && lines.size() < kMostRecords;
         at += kRecordSize) {
        // One line is pushed each turn, so lines.size() is also the index of this record; its
        // bound is tested before the access.
        fuzz::require(
            lines.size() < records.size() && records[lines.size()] == bytes.substr(at, kRecordSize),
            "each of the first 11 records as the file holds it");
        std::string line(bytes.substr(at, kRecordSize));
        // For an all-blank record npos + 1 wraps to 0, and the whole line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        const CodeLine parsed = parseCodeLine(line);
        fuzz::require(parsed.name == codeLineName(line), "the name before the first comma");
        for (long code : parsed.codes)
            codeFieldValue(std::to_string(code));
        lines.push_back(line);
    }
    fuzz::require(records.size() == lines.size(), "no record more than the file holds");
    // Input under 70 bytes yields no lines, so the install step gets a lone name line.
    if (lines.empty())
        lines.emplace_back("Custom");
    const InstalledPrinter printer = readInstalledPrinter(joinTextLines(lines));
    fuzz::require(printer.lines.size() <= InstalledPrinter::kMostLines, "at most 13 lines");
    for (int item = 1; item <= static_cast<int>(printer.items.size()); ++item)
        parseCodeLine(printer.functionOf(item));
    return 0;
}
