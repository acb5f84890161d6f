#pragma once

#include <filesystem>

#include "base/fault_handler.h"
#include "model/printer_database.h"

namespace sumcraft {

// Reads the printer database (delivered beside the program, only ever read) at `path` into
// `database`, which is left as it was when a step was abandoned. A failed open is told with
// `whyNot` when it gives a reason (where the file was sought).
StepOutcome readPrinterDatabaseFile(FaultHandler& faults, const std::filesystem::path& path,
                                    PrinterDatabase& database, const FailureReason& whyNot = {});

}  // namespace sumcraft
