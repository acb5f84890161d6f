#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/fault_handler.h"
#include "storage/crash_safe_rewrite.h"

namespace sumcraft {

// Reads the bytes of the whole records of `recordSize` at the start of a data file (a missing
// file is created empty), at most `mostRecords` of them: records past them are never used, so
// they are not read, and a shorter tail is left out.
StepOutcome readRecordFile(FaultHandler& faults, const std::filesystem::path& path,
                           std::size_t recordSize, std::size_t mostRecords, std::string& bytes);

// Rewrites a file of fixed-size records crash-safe: record k (from 0) at byte k * recordSize,
// each record one piece; every record must be exactly recordSize bytes. The old file's bytes
// past the records written stay as they were (records the program never writes, a partial
// tail).
RewriteResult rewriteRecordFile(FaultHandler& faults, const std::filesystem::path& target,
                                std::string_view scratchName,
                                const std::vector<std::string>& records, std::size_t recordSize);

}  // namespace sumcraft
