/*
 * Loads a text file into a PrinterDatabase in two stages: a bounded, guarded read into a local
 * string, then a parse of that string once the read is done. The file is opened with
 * OpenMode::Read, so loading does not create it.
 */
#include "storage/printer_database_file.h"

#include <string>

#include "platform/file_io.h"
#include "storage/data_file_read.h"

namespace sumcraft {

namespace {

const std::string& damage() {
    static const std::string text =
        "more than " + std::to_string(kPrinterDatabaseReach) + " bytes before its tenth printer";
    return text;
}

}  // namespace

StepOutcome readPrinterDatabaseFile(FaultHandler& faults, const std::filesystem::path& path,
                                    PrinterDatabase& database, const FailureReason& whyNot) {
    std::string bytes;
    const StepOutcome outcome = readDataFile(
        faults, path, OpenMode::Read,
        [&](DataFile& file) {
            return readTextFileStart(faults, file, path, kPrinterDatabaseReach,
                                     holdsPrinterDatabase, damage(), bytes);
        },
        whyNot);
    // Parsing waits for a finished read, so bytes from an abandoned one never replace the caller's
    // database.
    if (outcome == StepOutcome::Done)
        database = parsePrinterDatabase(bytes);
    return outcome;
}

}  // namespace sumcraft
