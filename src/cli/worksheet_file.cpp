#include "cli/worksheet_file.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "storage/crash_safe_rewrite.h"

namespace {

// The scratch file's name: beside the file, hidden, and named after it, so that two commands
// writing two files in one folder never share one.
std::string scratchNameOf(const std::filesystem::path& path) {
    return "." + path.filename().string() + ".sumcraft1-scratch";
}

bool namesAFolder(const std::filesystem::path& path) {
    const std::filesystem::path name = path.filename();
    return name.empty() || name == "." || name == "..";
}

}  // namespace

FileKind fileKindOf(const std::filesystem::path& name) {
    std::string extension = name.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".pdf" ? FileKind::Pdf : FileKind::Text;
}

FileChange writeWorksheetFile(FaultHandler& faults, const std::filesystem::path& path,
                              std::string_view bytes) {
    // A folder is no file to write, as opening it for writing would say.
    std::error_code unknown;
    if (namesAFolder(path) || std::filesystem::is_directory(path, unknown)) {
        runGuarded(faults, [] { return errors::kBadFileName; });
        return FileChange::NotMade;
    }
    return rewriteCrashSafe(faults, path, scratchNameOf(path),
                            [&](ScratchWriter& writer) { return writer.write(0, bytes); })
        .change;
}
