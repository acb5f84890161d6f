#include "cli/saved_formats.h"

#include <filesystem>
#include <string>

#include "storage/formats_file.h"

namespace sumcraft {

FormatsFound loadSavedFormats(ErrorReport& report, FormatsTable& table) {
    std::error_code unknown;
    // The reader makes a missing file, as the menus want; a command only reads.
    if (!std::filesystem::exists(kFormatsFileName, unknown) && !unknown)
        return FormatsFound::NoFile;
    report.doing("reading " + std::string(kFormatsFileName));
    if (loadFormats(report, table) == StepOutcome::Abandoned)
        return FormatsFound::Failed;
    if (table.recordsPastTable > 0)
        report.say(formatsPastTableNote(table));
    return FormatsFound::Loaded;
}

}  // namespace sumcraft
