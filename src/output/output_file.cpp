/*
 * Decides whether a path may receive output and writes it there. An ordinary file is written to a
 * scratch file beside it that replaces it only on closing, so the old content survives until then;
 * devices and pipes are written directly. OutputFile must be opened, written and closed in that
 * order, and writeOutputFile runs these steps under the fault handler.
 */
#include "output/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "storage/program_files.h"

namespace sumcraft {

namespace {

namespace fs = std::filesystem;

// A name that can only be a folder, whatever is there.
bool namesAFolder(const fs::path& path) {
    // A path ending in a slash has an empty filename, so it counts as a folder even when nothing
    // exists there.
    const fs::path name = path.filename();
    return name.empty() || name == "." || name == "..";
}

// The scratch file's name beside the file: hidden, named after the file and this process.
std::string scratchNameOf(const fs::path& file) {
    // For sheet.txt in process 4321 this gives ".sheet.txt.sumcraft1-scratch.4321"; the process
    // number keeps two running programs from sharing a scratch file.
    return "." + file.filename().string() + ".sumcraft1-scratch." + std::to_string(::getpid());
}

// True when the name leads (links followed) to a file named as the program's file `own`, in any
// folder: there it is that folder's data file, or a drive's copy of one.
bool isNamed(const fs::path& path, std::string_view own) {
    fs::path file;
    return resolveLinks(path, file) == errors::kNone && file.filename() == own;
}

}  // namespace

OutputTarget outputTargetOf(const fs::path& path) {
    if (namesAFolder(path))
        return OutputTarget::Folder;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode))
        return OutputTarget::File;  // a free name, or one whose failure the writing reports
    if (S_ISDIR(info.st_mode))
        return OutputTarget::Folder;
    // These take bytes as they come; renaming a scratch file over one would replace the device or
    // pipe itself.
    if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))
        return OutputTarget::InPlace;
    return OutputTarget::Unusable;
}

OutputRefusal outputRefusalOf(const fs::path& path, const Settings& settings) {
    switch (outputTargetOf(path)) {
        case OutputTarget::Folder:
            return {OutputRefusalKind::Folder, {}};
        case OutputTarget::Unusable:
            return {OutputRefusalKind::NotAFile, {}};
        case OutputTarget::File:
        case OutputTarget::InPlace:
            break;
    }
    std::vector<std::string_view> owns(kProgramFiles.begin(), kProgramFiles.end());
    owns.insert(owns.end(), kOtherScratchFiles.begin(), kOtherScratchFiles.end());
    for (const std::string_view own : owns) {
        const fs::path here{std::string(own)};
        // The name test covers any folder; the sameFile tests look for the program's file reached
        // under a different name. An empty installedDataDir is skipped, as joining it would only
        // give `here` again.
        const bool same = isNamed(path, own) || sameFile(path, here) ||
                          (!settings.installedDataDir.empty() &&
                           sameFile(path, settings.installedDataDir / here));
        if (same)
            return {OutputRefusalKind::DataFile, own};
    }
    return {};
}

// Drops whatever an earlier attempt left, so a retry starts afresh. With no scratch file, write
// and close go to the device.
ErrorNumber OutputFile::open() {
    device_.close();
    scratch_.reset();
    next_ = Step::Done;
    switch (outputTargetOf(path_)) {
        case OutputTarget::Folder:
        case OutputTarget::Unusable:
            return errors::kBadFileName;
        case OutputTarget::InPlace:
            return device_.open(path_, OpenMode::WriteInPlace);
        case OutputTarget::File:
            break;
    }
    fs::path file;
    if (const ErrorNumber number = resolveLinks(path_, file))
        return number;
    // The scratch file stands in the folder of the resolved file, not of the link: a rename works
    // only within one file system, and a link given as the path stays a link.
    folder_ = folderOf(file);
    scratch_.emplace(folder_ / scratchNameOf(file), file);
    if (const ErrorNumber number = scratch_->create()) {
        scratch_.reset();
        return number;
    }
    next_ = Step::Sync;
    return errors::kNone;
}

ErrorNumber OutputFile::write(std::string_view bytes, std::size_t& written) {
    return scratch_ ? scratch_->data.write(bytes, written) : device_.write(bytes, written);
}

ErrorNumber OutputFile::close() {
    if (!scratch_)
        return device_.close();
    // next_ moves on only after a step succeeds, so calling close again after a failure resumes at
    // the failed step. The data is synced before the rename, lest a crash leave the new name on
    // incomplete content.
    for (;;) {
        ErrorNumber number = errors::kNone;
        switch (next_) {
            case Step::Sync:
                number = scratch_->data.sync();
                break;
            case Step::Close:
                number = scratch_->data.close();
                break;
            case Step::Rename:
                number = scratch_->putInPlace();
                break;
            case Step::SyncFolder:
                number = syncFolder(folder_);
                break;
            case Step::Done:
                return errors::kNone;
        }
        if (number != errors::kNone)
            return number;
        // Relies on the Step values following one another in the order of the work, ending with
        // Done.
        next_ = static_cast<Step>(static_cast<int>(next_) + 1);
    }
}

FileChange writeOutputFile(FaultHandler& faults, const fs::path& path, std::string_view bytes) {
    OutputFile file(path);
    if (runGuarded(faults, [&] { return file.open(); }) == StepOutcome::Abandoned)
        return FileChange::NotMade;
    std::string_view rest = bytes;
    const StepOutcome written = runGuarded(faults, [&] {
        std::size_t taken = 0;
        const ErrorNumber number = file.write(rest, taken);
        // If 200 of 500 bytes were taken before a failure, the retry writes the remaining 300.
        rest.remove_prefix(taken);
        return number;
    });
    // Abandoned here, the scratch file goes with `file` and the old file stays.
    if (written == StepOutcome::Abandoned)
        return FileChange::NotMade;
    if (runGuarded(faults, [&] { return file.close(); }) == StepOutcome::Done)
        return FileChange::Made;
    // An abandoned close may come after the rename, with only the folder sync failing; the new
    // content is then already in place.
    return file.placed() ? FileChange::MadeUnsynced : FileChange::NotMade;
}

}  // namespace sumcraft
