#include "storage/crash_safe_rewrite.h"

#include <string>
#include <utility>

#include "platform/fault_point.h"
#include "storage/fault_steps.h"

namespace sumcraft {

namespace {

namespace fs = std::filesystem;

// Runs one step of the rewrite; on success its fault point is reached.
bool ran(FaultHandler& faults, const GuardedStep& step, std::string_view faultPoint) {
    if (runGuarded(faults, step) == StepOutcome::Abandoned)
        return false;
    reachFaultPoint(faultPoint);
    return true;
}

RewriteResult notMade(RewriteStep step) {
    return {FileChange::NotMade, step};
}

}  // namespace

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

ScratchFile::~ScratchFile() {
    data.close();
    if (created_ && !placed_)
        removeFile(path_);
}

ErrorNumber ScratchFile::create() {
    // A scratch name that is the file's own would remove the data it should replace.
    if (path_.filename() == file_.filename())
        return errors::kBadFileName;
    if (const ErrorNumber number = removeLeftover(path_))
        return number;
    if (const ErrorNumber number = data.open(path_, OpenMode::CreateNew))
        return number;
    created_ = true;
    return errors::kNone;
}

ErrorNumber ScratchFile::putInPlace() {
    if (const ErrorNumber number = renameFile(path_, file_))
        return number;
    placed_ = true;
    return errors::kNone;
}

StepOutcome ScratchWriter::write(std::uint64_t offset, std::string_view bytes) {
    return put([&](DataFile& scratch) { return scratch.writeAt(offset, bytes); });
}

StepOutcome ScratchWriter::carryOverTail(std::uint64_t from, std::uint64_t to) {
    return runGuarded(faults_, [&] { return copyTailInto(oldFile_, from, scratch_, to); });
}

StepOutcome ScratchWriter::put(const std::function<ErrorNumber(DataFile& scratch)>& piece) {
    const StepOutcome outcome = runGuarded(faults_, [&] { return piece(scratch_); });
    if (outcome == StepOutcome::Done)
        reachFaultPoint(fault_step::kScratchWritten);
    return outcome;
}

namespace {

// The file a rewrite of `target` replaces: where its links lead, and either no file yet or a
// regular one. A device, a pipe or a folder there is never replaced (a rename over a link to
// /dev/null would take the machine's device away), so the rewrite stops with 64.
ErrorNumber replaceableFileOf(const fs::path& target, fs::path& file) {
    if (const ErrorNumber resolved = resolveLinks(target, file); resolved != errors::kNone)
        return resolved;
    if (!fs::exists(fs::symlink_status(file)))
        return errors::kNone;
    return checkRegularFile(file);
}

}  // namespace

RewriteResult rewriteCrashSafe(FaultHandler& faults, const fs::path& target,
                               std::string_view scratchName, const ScratchFiller& fill) {
    fs::path file;
    if (runGuarded(faults, [&] { return replaceableFileOf(target, file); }) ==
        StepOutcome::Abandoned)
        return notMade(RewriteStep::CreateScratch);
    const fs::path folder = folderOf(file);
    ScratchFile scratch(folder / std::string(scratchName), file);
    if (!ran(
            faults, [&] { return scratch.create(); }, fault_step::kScratchCreated))
        return notMade(RewriteStep::CreateScratch);
    ScratchWriter writer(faults, scratch.data, file);
    if (fill(writer) == StepOutcome::Abandoned)
        return notMade(RewriteStep::FillScratch);
    if (!ran(
            faults, [&] { return scratch.data.sync(); }, fault_step::kScratchSynced))
        return notMade(RewriteStep::SyncScratch);
    if (!ran(
            faults, [&] { return scratch.data.close(); }, fault_step::kScratchClosed))
        return notMade(RewriteStep::CloseScratch);
    if (!ran(
            faults, [&] { return scratch.putInPlace(); }, fault_step::kRenamed))
        return notMade(RewriteStep::Rename);
    if (!ran(
            faults, [&] { return syncFolder(folder); }, fault_step::kFolderSynced))
        return {FileChange::MadeUnsynced, RewriteStep::SyncFolder};
    return {};
}

}  // namespace sumcraft
