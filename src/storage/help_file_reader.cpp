/*
 * Reads a text file in pieces: the start is parsed for the header with its index, then pages of
 * lines are fetched by byte offset. A successful open must come first, as both reads work on the
 * same file_. No reading position is kept between calls: the next that readLines hands back is the
 * from for the following page.
 */
#include "storage/help_file_reader.h"

#include <utility>

#include "storage/data_file_read.h"

namespace sumcraft {

StepOutcome HelpFileReader::open(FaultHandler& faults, const std::filesystem::path& path,
                                 const FailureReason& whyNot) {
    return openDataFile(faults, file_, path, OpenMode::Read, whyNot);
}

StepOutcome HelpFileReader::readHeader(FaultHandler& faults, HelpHeader& header) {
    return runGuarded(faults, [&] {
        std::string bytes;
        const ErrorNumber failed =
            file_.readAt(0, help_file::lineWindow(1 + help_file::kMostIndexEntries), bytes);
        if (failed != errors::kNone)
            return failed;
        auto read = parseHelpHeader(bytes);
        if (!read || read->index.empty())
            return errors::kHelpFileEmpty;
        // Assigned only after parsing succeeded and the index proved non-empty, so a failed
        // attempt leaves the caller's header as it was.
        header = std::move(*read);
        return errors::kNone;
    });
}

StepOutcome HelpFileReader::readLines(FaultHandler& faults, std::uint64_t from,
                                      std::vector<std::string>& lines, std::uint64_t& next) {
    std::string bytes;
    if (runGuarded(faults, [&] {
            return file_.readAt(from, help_file::lineWindow(help_file::kPageLines), bytes);
        }) == StepOutcome::Abandoned)
        return StepOutcome::Abandoned;
    HelpLines taken = takeHelpLines(bytes, help_file::kPageLines);
    lines = std::move(taken.lines);
    // Counted from the page's own start: with from 500 and 120 bytes consumed, the next page
    // starts at 620.
    next = from + taken.consumed;
    return StepOutcome::Done;
}

}  // namespace sumcraft
