// SUMCRFT1.HDR as any file may hold it, read through the program's own reader: its records, the
// header that printing takes from them, the date put in, and the editor's list of slots with a
// save and a new active header. The first byte of the input picks a slot, the rest is the file.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/data_file_harness.h"
#include "fuzz/fuzz_checks.h"
#include "model/header_list.h"
#include "model/header_record.h"
#include "storage/header_file.h"

namespace sumcraft {}  // namespace sumcraft

// Takes the slot byte off the front, puts the remaining bytes in place as the header file and
// reads them back through readHeaderFile. What the reader returns is held against
// splitHeaderRecords on the same bytes, then becomes the HeaderList whose paging, saving and
// activating are tried. An input that leaves no file in place ends early, once the refusal is
// checked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sumcraft;
    const fuzz::Placement placement =
        fuzz::placementOf({reinterpret_cast<const char*>(data), size});
    fuzz::Input input(data, size);
    const int slotChoice = input.byte();
    const std::string_view bytes = input.rest();
    const fuzz::PlacedDataFile placed(kHeaderFileName, placement, bytes);
    fuzz::KeptFaults faults;
    std::vector<HeaderRecord> records;
    const StepOutcome outcome = readHeaderFile(faults, records);
    if (!placed.isFile()) {
        fuzz::requireRefusedAsNoFile(outcome, faults);
        fuzz::KeptFaults printing;
        fuzz::require(readActiveHeader(printing, "01-31-2024").empty(),
                      "a print run goes without a header");
        return 0;
    }
    fuzz::require(outcome == StepOutcome::Done, "a file of headers is read");
    const std::vector<HeaderRecord> held = splitHeaderRecords(bytes);
    // The size test comes first and caps the count at held.size(), so std::equal cannot run past
    // the end of held. A file that splits into 25 records must give 20, one that splits into 3
    // must give 3.
    fuzz::require(records.size() == std::min<std::size_t>(held.size(), HeaderFile::kMostHeaders) &&
                      std::equal(records.begin(), records.end(), held.begin()),
                  "the first 20 records as the file holds them");
    const HeaderList list{records};
    fuzz::require(list.records.size() <= HeaderFile::kMostHeaders, "at most 20 headers");
    for (const HeaderRecord& record : list.records) {
        fuzz::require(record.size() == HeaderFile::kRecordSize, "records of 70 bytes");
        fuzz::require(printedHeaderOf(record).size() <= HeaderFile::kRecordSize,
                      "a printed header within 70");
        fuzz::require(replaceDatePlaceholder(record, "01-31-2024").size() <= 80,
                      "a dated header within the line");
        fuzz::require(replaceDatePlaceholderForSample(record, "01-31-2024").size() <= 80,
                      "a dated sample within the line");
    }
    const int slots = list.slotCount();
    // Even a list without records must offer one slot; the modulo that picks the slot further down
    // would otherwise divide by zero.
    fuzz::require(slots >= 1 && slots <= HeaderFile::kMostHeaders, "1 to 20 slots");
    for (int slot = 1; slot <= slots; ++slot) {
        fuzz::require(list.slotText(slot).size() == HeaderFile::kRecordSize, "slot texts of 70");
        const int previous = list.previous(slot);
        const int next = list.next(slot);
        fuzz::require(previous >= 1 && previous <= slots && next >= 1 && next <= slots,
                      "paging stays among the slots");
    }
    // Brings the byte into 1 to slots: with 20 slots, byte 45 gives 1 + 5, slot 6.
    const int slot = 1 + slotChoice % slots;
    // Up to 90 bytes, so that a text longer than a 70-byte record also reaches withSaved and has
    // to be cut.
    const std::string_view text = bytes.substr(0, std::min<std::size_t>(bytes.size(), 90));
    // Both calls start from the same const list, so the new active header is not tried on top of
    // the save.
    for (const auto& saved : {list.withSaved(slot, text), list.withActive(slot)}) {
        fuzz::require(saved.size() <= HeaderFile::kMostHeaders, "a save keeps at most 20");
        for (const HeaderRecord& record : saved)
            fuzz::require(record.size() == HeaderFile::kRecordSize, "saved records of 70 bytes");
    }
    return 0;
}
