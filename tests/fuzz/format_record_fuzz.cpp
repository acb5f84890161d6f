// A record of SUMCRFT1.DAT as any file may hold it: read from the file by the program's own
// reader, decoded, checked, and, when the check passes, counted, generated from and laid out on
// pages; when it does not, refused by the generator too. The bytes after the record drive the
// generator.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "fuzz/data_file_harness.h"
#include "fuzz/fuzz_checks.h"
#include "model/format_check.h"
#include "model/formats_table.h"
#include "model/problem_generator.h"
#include "model/saved_format.h"
#include "model/worksheet_format.h"
#include "storage/formats_file.h"

namespace sumcraft {

namespace {

// The record as loadFormats reads it from a formats file of the input's first 71 bytes.
void requireReadFromItsFile(std::string_view input, const FormatRecord& record) {
    const fuzz::Placement placement = fuzz::placementOf(input);
    const std::string_view file = input.substr(0, std::min(input.size(), record.size()));
    const fuzz::PlacedDataFile placed(kFormatsFileName, placement, file);
    fuzz::KeptFaults faults;
    FormatsTable table;
    const StepOutcome outcome = loadFormats(faults, table);
    if (!placed.isFile()) {
        fuzz::requireRefusedAsNoFile(outcome, faults);
        return;
    }
    fuzz::require(outcome == StepOutcome::Done && table.recordsPastTable == 0,
                  "a formats file is read");
    const int whole = file.size() == record.size() ? 1 : 0;
    fuzz::require(table.formatCount == whole && (whole == 0 || table.slots[1] == record),
                  "a whole record is read as the file holds it");
}

}  // namespace

}  // namespace sumcraft

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sumcraft;
    FormatRecord record{};
    std::memcpy(record.data(), data, std::min(size, record.size()));
    requireReadFromItsFile({reinterpret_cast<const char*>(data), size}, record);
    fuzz::Input input(data + std::min(size, record.size()), size - std::min(size, record.size()));

    const DecodedFormat decoded = decodeFormat(record);
    const WorksheetFormat& settings = decoded.settings;
    if (decoded.type)
        fuzz::require(decodeFormat(encodeFormat(settings)).settings == settings,
                      "a decoded record encodes to the same settings");

    const FormatCheck check = checkFormatRecord(record);
    if (!check.valid) {
        fuzz::require(check.badField != FormatField::None && !check.message.empty(),
                      "a refusal names the field and says why");
        // Row 25 shows it after " Damaged format: ".
        fuzz::require(refusalText(check).size() <= 62, "a refusal that fits row 25");
        // Without a type there are no settings to hand the generator.
        if (decoded.type) {
            UniformRandom random;
            const ProblemGrid grid =
                generateProblems(settings, 5, kEachPageDifferent, random, [](int) { return 1.0; });
            fuzz::require(grid.at(1, 1, 1) == Problem{}, "refused settings generate nothing");
        }
        return 0;
    }
    fuzz::requireGoodWorksheets(settings, input);
    return 0;
}
