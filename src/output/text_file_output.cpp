/*
 * Forwards a printout to its output file, text and codes alike, and separately checks whether a
 * file already holds bytes before it is overwritten.
 */
#include "output/text_file_output.h"

#include <cstdint>

namespace sumcraft {

ErrorNumber TextFileOutput::start() {
    return file_.open();
}

ErrorNumber TextFileOutput::writeText(std::string_view bytes, std::size_t& written) {
    return file_.write(bytes, written);
}

ErrorNumber TextFileOutput::writeCodes(std::string_view bytes, std::size_t& written) {
    return file_.write(bytes, written);
}

ErrorNumber TextFileOutput::finish() {
    return file_.close();
}

OutputFileCheck checkOutputFile(const std::filesystem::path& path, FaultHandler& faults) {
    OutputFileCheck check;
    // A device or a FIFO holds nothing to lose and is never created.
    if (outputTargetOf(path) == OutputTarget::InPlace)
        return check;
    DataFile file;
    // Stays 0 when opening fails, so holdsBytes is then false without the file having been looked
    // at; read the outcome first.
    std::uint64_t length = 0;
    check.outcome = runGuarded(faults, [&] { return file.open(path, OpenMode::ReadWrite); });
    // The size is asked only of a file that was opened, and the first step that is not Done
    // decides the outcome.
    if (check.outcome == StepOutcome::Done)
        check.outcome = runGuarded(faults, [&] { return file.size(length); });
    check.holdsBytes = length > 0;
    return check;
}

}  // namespace sumcraft
