#include "storage/print_journal_file.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/fault_point.h"
#include "platform/file_io.h"
#include "storage/crash_safe_rewrite.h"
#include "storage/data_file_read.h"
#include "storage/fault_steps.h"

namespace sumcraft {

namespace {

// Shorter than any line the journal writes, so that a journal below this many bytes a line
// cannot have grown past its limits and is not counted.
constexpr std::size_t kShortestLine = 100;
// What ends a line that an append left cut short.
constexpr std::string_view kCutShortEnding = "\t(cut short)\r\n";
// A rewrite may replace the journal between the open and the lock; the file is then opened
// again, as many times as it takes, within reason.
constexpr int kMostReopens = 100;

const std::filesystem::path& journalPath() {
    static const std::filesystem::path path{std::string(kJournalFileName)};
    return path;
}

// Opens the journal for appending and takes its lock. A rewrite that dropped old runs meanwhile
// renamed a new file over the name, and only the file at the name may get the line.
StepOutcome openLocked(FaultHandler& faults, DataFile& file, std::chrono::milliseconds wait) {
    for (int opened = 1;; ++opened) {
        if (openDataFile(faults, file, journalPath(), OpenMode::Append) == StepOutcome::Abandoned ||
            runGuarded(faults, [&] { return file.lockExclusive(wait); }) == StepOutcome::Abandoned)
            return StepOutcome::Abandoned;
        if (file.isFileAt(journalPath()) || opened >= kMostReopens)
            return StepOutcome::Done;
        file.close();
    }
}

// The journal's length, and whether its last byte ends a line (an empty journal does).
StepOutcome measure(FaultHandler& faults, DataFile& file, std::uint64_t& length, bool& ended) {
    return runGuarded(faults, [&] {
        if (const ErrorNumber number = file.size(length))
            return number;
        ended = true;
        if (length == 0)
            return errors::kNone;
        std::string last;
        if (const ErrorNumber number = file.readAt(length - 1, 1, last))
            return number;
        ended = last == "\n";
        return errors::kNone;
    });
}

// Writes all the bytes at the end; a retry goes on after what the failed write put there.
StepOutcome writeWhole(FaultHandler& faults, DataFile& file, std::string_view bytes) {
    std::size_t done = 0;
    return runGuarded(faults, [&] {
        std::size_t written = 0;
        const ErrorNumber number = file.write(bytes.substr(done), written);
        done += written;
        return number;
    });
}

// The newest whole lines of the journal's end, at most `keep` of them, as they are.
std::string newestLines(std::string_view tail, bool fromStart, std::size_t keep) {
    if (!fromStart) {
        const std::size_t first = tail.find('\n');
        tail.remove_prefix(first == std::string_view::npos ? tail.size() : first + 1);
    }
    // The line ends are counted from the end: the kept lines start after the one that ends
    // the newest line not kept.
    std::size_t ends = 0;
    std::size_t start = 0;
    for (std::size_t i = tail.size(); i-- > 0;) {
        if (tail[i] == '\n' && ++ends == keep + 1) {
            start = i + 1;
            break;
        }
    }
    return std::string(tail.substr(start));
}

// Drops the oldest lines once the journal has grown past its limits: a crash-safe rewrite that
// keeps the newest, while the lock keeps every other writer waiting.
StepOutcome dropOldest(FaultHandler& faults, DataFile& file, std::uint64_t length,
                       const JournalLimits& limits) {
    if (length < (limits.keep + limits.growth) * kShortestLine)
        return StepOutcome::Done;
    const std::uint64_t most = journalReadLimit(limits);
    const std::uint64_t offset = length > most ? length - most : 0;
    std::string tail;
    if (runGuarded(faults, [&] {
            return file.readAt(offset, static_cast<std::size_t>(length - offset), tail);
        }) == StepOutcome::Abandoned)
        return StepOutcome::Abandoned;
    const auto lines = static_cast<std::size_t>(std::count(tail.begin(), tail.end(), '\n'));
    if (offset == 0 && lines < limits.keep + limits.growth)
        return StepOutcome::Done;
    const std::string kept = newestLines(tail, offset == 0, limits.keep);
    const RewriteResult rewrite =
        rewriteCrashSafe(faults, journalPath(), kJournalScratchFileName,
                         [&](ScratchWriter& writer) { return writer.write(0, kept); });
    return isMade(rewrite.change) ? StepOutcome::Done : StepOutcome::Abandoned;
}

}  // namespace

std::size_t journalReadLimit(const JournalLimits& limits) {
    return (limits.keep + limits.growth) * kLongestJournalLine;
}

StepOutcome appendPrintRun(FaultHandler& faults, const PrintedRun& run,
                           const JournalLimits& limits) {
    DataFile file;  // closed, and so unlocked, on every way out
    if (openLocked(faults, file, limits.lockWait) == StepOutcome::Abandoned)
        return StepOutcome::Abandoned;
    reachFaultPoint(fault_step::kJournalLocked);
    std::uint64_t length = 0;
    bool ended = true;
    if (measure(faults, file, length, ended) == StepOutcome::Abandoned)
        return StepOutcome::Abandoned;
    // A line cut short by a crash or a full disk is ended, so that it stays apart from this
    // one; what it ends with (a tab, which no line holds) keeps it a damaged line that no reader
    // takes, even where it was cut just after a whole field.
    const std::string line = (ended ? "" : std::string(kCutShortEnding)) + journalLine(run);
    if (writeWhole(faults, file, line) == StepOutcome::Abandoned)
        return StepOutcome::Abandoned;
    reachFaultPoint(fault_step::kJournalAppended);
    if (runGuarded(faults, [&] { return file.sync(); }) == StepOutcome::Abandoned)
        return StepOutcome::Abandoned;
    if (dropOldest(faults, file, length + line.size(), limits) == StepOutcome::Abandoned)
        return StepOutcome::Abandoned;
    return runGuarded(faults, [&] { return file.close(); });
}

StepOutcome readPrintJournal(FaultHandler& faults, JournalRead& read, const JournalLimits& limits) {
    read = {};
    std::error_code unknown;
    // A link that leads nowhere is no journal either; reading makes none.
    if (!std::filesystem::exists(journalPath(), unknown) && !unknown)
        return StepOutcome::Done;
    const std::uint64_t most = journalReadLimit(limits);
    return readDataFile(faults, journalPath(), OpenMode::Read, [&](DataFile& file) {
        return runGuarded(faults, [&] {
            std::uint64_t length = 0;
            if (const ErrorNumber number = file.size(length))
                return number;
            const std::uint64_t offset = length > most ? length - most : 0;
            std::string bytes;
            if (const ErrorNumber number =
                    file.readAt(offset, static_cast<std::size_t>(length - offset), bytes))
                return number;
            read.exists = true;
            read.text = readJournalText(bytes, offset == 0);
            return errors::kNone;
        });
    });
}

}  // namespace sumcraft
