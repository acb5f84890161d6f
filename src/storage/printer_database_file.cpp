/*
 * Loads the printer database by reading the whole file into memory and parsing it afterwards.
 * OpenMode::Read means a missing file is a failure, not a reason to create one.
 */
#include "storage/printer_database_file.h"

#include <string>

#include "platform/file_io.h"
#include "storage/data_file_read.h"

StepOutcome readPrinterDatabaseFile(FaultHandler& faults, const std::filesystem::path& path,
                                    PrinterDatabase& database, const FailureReason& whyNot) {
    std::string bytes;
    const StepOutcome outcome = readDataFile(
        faults, path, OpenMode::Read,
        [&](DataFile& file) { return runGuarded(faults, [&] { return file.readAll(bytes); }); },
        whyNot);
    // Parsing waits for a complete read, so `database` is never built from partial bytes.
    if (outcome == StepOutcome::Done)
        database = parsePrinterDatabase(bytes);
    return outcome;
}
