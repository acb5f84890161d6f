/*
 * Copies a file of any content over another, measuring both ends first if the caller asks. Each
 * disk step goes through runGuarded or a ScratchWriter, so a failure reaches the FaultHandler and
 * the step can be retried or abandoned. copyDataFile opens the source before it takes the target
 * folder's lock, then fills the scratch file piece by piece from inside rewriteCrashSafe's
 * callback.
 */
#include "storage/data_file_copy.h"

#include <algorithm>
#include <string>

#include "platform/file_io.h"
#include "storage/crash_safe_rewrite.h"
#include "storage/data_files_lock.h"

namespace sumcraft {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCopyPiece = 64 * 1024;

ErrorNumber openSource(const fs::path& source, DataFile& file, std::uint64_t& length) {
    if (const ErrorNumber number = file.open(source, OpenMode::Read))
        return number;
    return file.size(length);
}

// Opens the source as one guarded step; what stands at its name without being a file is said.
StepOutcome openedSource(FaultHandler& faults, const fs::path& source, DataFile& file,
                         std::uint64_t& length) {
    return runGuarded(
        faults, [&] { return openSource(source, file, length); },
        [&] { return notAFileReason(source); });
}

// Sets length to 0 first, so a missing target is a success that counts as 0 bytes. The kind is
// checked before the open, so something other than a regular file is refused without being opened.
ErrorNumber targetLength(const fs::path& target, std::uint64_t& length) {
    length = 0;
    const ErrorNumber kind = checkRegularFile(target);
    if (kind == errors::kFileNotFound)
        return errors::kNone;
    if (kind != errors::kNone)
        return kind;
    DataFile file;
    if (const ErrorNumber number = file.open(target, OpenMode::Read))
        return number;
    if (const ErrorNumber number = file.size(length))
        return number;
    return file.close();
}

// Copies `count` bytes at `offset`; a retry repeats exactly this piece.
ErrorNumber copyPiece(DataFile& source, DataFile& target, std::uint64_t offset, std::size_t count) {
    // The offset is passed in and no position is kept between calls, so a retry reads and writes
    // the same range again.
    std::string bytes;
    if (const ErrorNumber number = source.readAt(offset, count, bytes))
        return number;
    // The source was cut short while it was copied.
    if (bytes.size() != count)
        return errors::kDiskMediaError;
    return target.writeAt(offset, bytes);
}

}  // namespace

CopySource measureCopySource(FaultHandler& faults, const fs::path& source) {
    CopySource measured;
    DataFile file;
    measured.outcome = openedSource(faults, source, file, measured.length);
    // The close is tried only after a successful open and measurement. If it is abandoned, the
    // length already taken stays in the result and abandonedAtClose tells this case from a failed
    // open.
    if (measured.outcome == StepOutcome::Done &&
        runGuarded(faults, [&] { return file.close(); }) == StepOutcome::Abandoned) {
        measured.outcome = StepOutcome::Abandoned;
        measured.abandonedAtClose = true;
    }
    return measured;
}

StepOutcome measureCopyTarget(FaultHandler& faults, const fs::path& target, std::uint64_t& length) {
    return runGuarded(
        faults, [&] { return targetLength(target, length); },
        [&] { return notAFileReason(target); });
}

StepOutcome refuseCopyOntoItself(FaultHandler& faults, const fs::path& source,
                                 const fs::path& target) {
    return runGuarded(faults, [&] {
        return sameFile(source, target) ? errors::kFileAlreadyOpen : errors::kNone;
    });
}

// Only the file name is kept, without its folder: "B/DATA.TXT" gives "DATA.TXT.SUMCOPY".
std::string copyScratchName(const fs::path& target) {
    return target.filename().string() + ".SUMCOPY";
}

CopyResult copyDataFile(FaultHandler& faults, const fs::path& source, const fs::path& target,
                        const std::function<void()>& copying) {
    DataFile from;
    std::uint64_t length = 0;
    if (openedSource(faults, source, from, length) == StepOutcome::Abandoned)
        return {FileChange::NotMade, false};
    bool sourceCloseAbandoned = false;
    DataFilesLock lock;
    if (lock.take(faults, target) == StepOutcome::Abandoned)
        return {FileChange::NotMade, false};
    const RewriteResult result =
        rewriteCrashSafe(faults, target, copyScratchName(target), [&](ScratchWriter& writer) {
            copying();
            // The length taken at the open fixes how much is copied. With 150000 bytes the pieces
            // start at 0, 65536 and 131072, and the last holds 18928. An empty source skips the
            // loop and leaves an empty copy.
            for (std::uint64_t offset = 0; offset < length; offset += kCopyPiece) {
                const auto count =
                    static_cast<std::size_t>(std::min<std::uint64_t>(kCopyPiece, length - offset));
                if (writer.put([&](DataFile& scratch) {
                        return copyPiece(from, scratch, offset, count);
                    }) == StepOutcome::Abandoned)
                    return StepOutcome::Abandoned;
            }
            // The source is closed inside the callback, so abandoning this close still returns
            // Abandoned to the rewrite before it goes on to its later steps.
            sourceCloseAbandoned =
                runGuarded(faults, [&] { return from.close(); }) == StepOutcome::Abandoned;
            return sourceCloseAbandoned ? StepOutcome::Abandoned : StepOutcome::Done;
        });
    // Either close sets the flag: the source's, noted in the callback, or the scratch file's,
    // reported by the rewrite as its abandoned step.
    return {result.change,
            sourceCloseAbandoned || result.abandonedStep == RewriteStep::CloseScratch};
}

}  // namespace sumcraft
