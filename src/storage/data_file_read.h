#pragma once

#include <filesystem>
#include <functional>

#include "platform/fault_handler.h"
#include "platform/file_io.h"

// Opens a data file in the mode (Read, or ReadOrCreate so that a missing file is created empty),
// runs `read` on it and closes it, each step guarded. Abandoned when the open or the read was
// abandoned; a close the user abandons after everything is read loses nothing and is passed
// over. Reading never asks for write access. A failed open is told with `whyNot` when it gives
// a reason.
StepOutcome readDataFile(FaultHandler& faults, const std::filesystem::path& path, OpenMode mode,
                         const std::function<StepOutcome(DataFile& file)>& read,
                         const FailureReason& whyNot = {});
