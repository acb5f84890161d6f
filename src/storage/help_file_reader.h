#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/fault_handler.h"
#include "model/help_file.h"
#include "platform/file_io.h"

namespace sumcraft {

// The help text file, open for reading while the help viewer shows it; every read is a guarded
// step, so that a retry reads the same bytes again.
class HelpFileReader {
  public:
    // Opens the help file at `path` for reading; a failure is told with `whyNot` when it gives a
    // reason (where the file was sought).
    StepOutcome open(FaultHandler& faults, const std::filesystem::path& path,
                     const FailureReason& whyNot = {});
    // Reads the page count and the index into `header`; a file without a line or without any
    // topic fails as empty (99).
    StepOutcome readHeader(FaultHandler& faults, HelpHeader& header);
    // Reads one page's worth of lines from byte `from` into `lines`; `next` receives where the
    // lines after them start.
    StepOutcome readLines(FaultHandler& faults, std::uint64_t from, std::vector<std::string>& lines,
                          std::uint64_t& next);
    // Closes the file; it was only read from, so nothing can be lost.
    void close() { file_.close(); }

  private:
    DataFile file_;
};

}  // namespace sumcraft
