// SUMCRFT1.HLP as any file may hold it: the page count and the index as the program's own reader
// reads them from the file, and every page an index entry or paging reaches, line by line as
// the help window shows it.

#include <cstdint>
#include <string>

#include "fuzz/data_file_harness.h"
#include "fuzz/fuzz_checks.h"
#include "model/help_file.h"
#include "model/help_pages.h"
#include "storage/help_file_reader.h"

namespace sumcraft {

namespace {

// The lines of a page from its offset, as the viewer reads them (the rest of the file).
void requireSoundPage(std::string_view bytes, std::uint64_t offset) {
    const std::string_view rest = offset < bytes.size() ? bytes.substr(offset) : std::string_view{};
    const HelpLines page = takeHelpLines(rest, help_file::kPageLines);
    fuzz::require(page.lines.size() <= help_file::kPageLines, "at most 19 lines a page");
    fuzz::require(page.consumed <= rest.size(), "no more bytes used than there are");
    fuzz::require(shownHelpLineCount(page.lines) <= page.lines.size(), "shown lines are lines");
    for (const std::string& line : page.lines) {
        fuzz::require(line.size() <= help_file::kLongestLine, "lines cut to 1314");
        const ShownHelpLine shown = shownHelpLine(line);
        fuzz::require(shown.text.size() <= help_file::kShownWidth, "shown text within 70");
        fuzz::require(shown.fg >= 0 && shown.fg <= 15 && shown.bg >= 0 && shown.bg <= 15,
                      "colours of the console");
    }
    // Paging forward reads on from where the page ended.
    const HelpLines next = takeHelpLines(rest.substr(page.consumed), help_file::kPageLines);
    fuzz::require(next.lines.size() <= help_file::kPageLines, "at most 19 lines read ahead");
}

}  // namespace

}  // namespace sumcraft

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sumcraft;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fuzz::Placement placement = fuzz::placementOf(bytes);
    const auto header = parseHelpHeader(bytes);
    {
        const fuzz::PlacedDataFile placed(help_file::kFileName, placement, bytes);
        fuzz::KeptFaults faults;
        HelpFileReader reader;
        HelpHeader read;
        StepOutcome outcome = reader.open(faults, std::string(help_file::kFileName));
        if (!placed.isFile()) {
            fuzz::requireRefusedAsNoFile(outcome, faults);
            return 0;
        }
        fuzz::require(outcome == StepOutcome::Done, "a help file opens");
        outcome = reader.readHeader(faults, read);
        const bool topics = header && !header->index.empty();
        fuzz::require((outcome == StepOutcome::Done) == topics,
                      "a help file without topics is refused as empty");
        fuzz::require(
            !topics || (read.pageCount == header->pageCount && read.index == header->index),
            "the header read is the header the file holds");
    }
    if (!header)
        return 0;
    fuzz::require(header->index.size() <= help_file::kMostIndexEntries, "at most 21 topics");
    for (const HelpIndexEntry& entry : header->index) {
        const int page = helpPageSought(entry.page);
        fuzz::require(page >= 1 && page <= 99, "a topic's page has at most two digits");
        requireSoundPage(bytes, helpPageOffset(entry.page));
        const int after = helpPageAfter(page, header->pageCount);
        fuzz::require(after == 1 || after == page + 1, "paging forward goes on or wraps");
        fuzz::require(helpPageBefore(page) == page - 1, "paging back goes one page back");
    }
    requireSoundPage(bytes, help_file::kFirstPageOffset);
    return 0;
}
