#pragma once

#include <filesystem>
#include <utility>

#include "base/fault_handler.h"
#include "output/output_back_end.h"
#include "output/output_file.h"
#include "platform/file_io.h"

namespace sumcraft {

// A text file as a back end, written as an OutputFile: through a scratch file that takes the
// file's place when the printout ends (a device or a FIFO in place); the printer's codes are
// kept in it as they would reach the printer.
class TextFileOutput final : public OutputBackEnd {
  public:
    // A back end that writes the file at `path`; nothing is opened yet.
    explicit TextFileOutput(std::filesystem::path path) : file_(std::move(path)) {}

    // Creates the scratch file (or opens the device); the old file stays until the end.
    ErrorNumber start() override;
    // Appends the text to the file.
    ErrorNumber writeText(std::string_view bytes, std::size_t& written) override;
    // Appends the codes to the file, as the printer would get them.
    ErrorNumber writeCodes(std::string_view bytes, std::size_t& written) override;
    // Puts the file in place (closes the device).
    ErrorNumber finish() override;

  private:
    OutputFile file_;
};

// What a look at an output file before it is written found.
struct OutputFileCheck {
    StepOutcome outcome = StepOutcome::Done;
    bool holdsBytes = false;  // the file has at least one byte: overwriting it needs a yes
};

// Opens the file without emptying it (an absent one is created empty) and tells whether it
// holds anything; a device or a FIFO is left alone and holds nothing. Each step is guarded by
// `faults`.
OutputFileCheck checkOutputFile(const std::filesystem::path& path, FaultHandler& faults);

}  // namespace sumcraft
