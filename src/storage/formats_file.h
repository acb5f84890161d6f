#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/fault_handler.h"
#include "model/formats_table.h"
#include "storage/file_change.h"

namespace sumcraft {

// SUMCRFT1.DAT, the saved formats on disk, and TEMP.DAT, the scratch file of its rewrite.
inline constexpr std::string_view kFormatsFileName = "SUMCRFT1.DAT";
inline constexpr std::string_view kFormatsScratchFileName = "TEMP.DAT";

// Fills the table from the formats file (a missing file is created empty), at most 100 records
// in order, and counts the whole records past them; formatsLoaded becomes true, and fileVersion
// the version read, only when every record was read. Abandoned when the user
// abandoned a step: nothing is read after an abandoned open; after an abandoned read formatCount
// already holds the file's count and formatsLoaded stays false, so the next reader starts again.
StepOutcome loadFormats(FaultHandler& faults, FormatsTable& table);

// Writes slots 1..formatCount (formatCount cut to 100 first) crash-safe over the formats file
// through TEMP.DAT, leaving exactly 71 bytes per format; records that the file held past the
// hundredth follow them as they were; fileVersion becomes the version written. The caller holds
// the data files' lock (updateFormatsFile does); the pending-rewrite mark is the caller's to
// clear.
FileChange rewriteFormats(FaultHandler& faults, FormatsTable& table);

// How a change of the formats file ended.
enum class FormatsUpdate {
    Written,           // the file holds the changed formats, forced to the disk
    WrittenUnsynced,   // the file holds them; forcing its folder to the disk was abandoned
    ChangedElsewhere,  // the file no longer holds the formats the change was made on: nothing
                       // was written, and the table holds the formats the file holds now
    Refused,           // the change refused itself: nothing was written
    NotWritten,        // a step (the lock, a read, the rewrite) was abandoned: the file is as
                       // it was
};

// What a refused change of the formats says: "The formats were changed elsewhere - reload".
inline constexpr std::string_view kChangedElsewhere = "The formats were changed elsewhere - reload";

// The one way a front end changes the formats file: a read-modify-write under the data files'
// lock. The formats the file holds now are read into `table` (a missing file as none, and none is
// made unless the change writes one); when their version is not `seen` (the version the front end
// showed and made its change on), ChangedElsewhere. Otherwise `change` edits the table, returning
// false to refuse (Refused, nothing written), and the table is written back crash-safe. A change
// that is made on the formats as they are (a command, which showed none) sees none.
FormatsUpdate updateFormatsFile(FaultHandler& faults, std::optional<std::uint64_t> seen,
                                FormatsTable& table,
                                const std::function<bool(FormatsTable& table)>& change);

// The formats the file holds now, read without the lock (the file is only ever replaced whole):
// a missing file as none, and none is made.
StepOutcome readFormatsFile(FaultHandler& faults, FormatsTable& table);

// What is said when the file holds more records than the table takes ("SUMCRFT1.DAT holds 150
// formats: 100 are used, the rest left as they are").
std::string formatsPastTableNote(const FormatsTable& table);

}  // namespace sumcraft
