#pragma once

#include <filesystem>
#include <functional>

#include "base/fault_handler.h"
#include "platform/file_io.h"

namespace sumcraft {

// Opens a data file for reading (Read, or ReadOrCreate so that a missing file is created empty)
// as one guarded step. A failure is told with `whyNot` when it gives a reason (where the file was
// sought), else with what stands at the name when that is no file ("SUMCRFT1.DAT is a pipe, not
// a file"), which is refused at once rather than waited on.
StepOutcome openDataFile(FaultHandler& faults, DataFile& file, const std::filesystem::path& path,
                         OpenMode mode, const FailureReason& whyNot = {});

// Opens a data file as openDataFile does, runs `read` on it and closes it, each step guarded.
// Abandoned when the open or the read was abandoned; a close the user abandons after everything
// is read loses nothing and is passed over. Reading never asks for write access.
StepOutcome readDataFile(FaultHandler& faults, const std::filesystem::path& path, OpenMode mode,
                         const std::function<StepOutcome(DataFile& file)>& read,
                         const FailureReason& whyNot = {});

// Reads the start of a text file that its reader takes only so far: at most `most` bytes, which
// `holds` (given them and whether they are the whole file) must find enough. A file that goes on
// past them without holding what its reader takes is damaged (72), said in words: its name
// followed by `damage` ("SUMCRFT1.PRN is damaged: ...").
StepOutcome readTextFileStart(FaultHandler& faults, DataFile& file,
                              const std::filesystem::path& path, std::size_t most,
                              const std::function<bool(std::string_view start, bool whole)>& holds,
                              std::string_view damage, std::string& bytes);

}  // namespace sumcraft
