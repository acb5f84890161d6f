/*
 * Loads the formats table and writes its listing to `out`, while notices and failures go to the
 * report, so a script reading the output gets nothing but format lines.
 */
#include "cli/list_command.h"

#include <string>

#include "cli/formats_listing.h"
#include "cli/saved_formats.h"
#include "storage/formats_file.h"

namespace sumcraft {

ExitStatus listCommand(std::ostream& out, ErrorReport& report) {
    FormatsTable table;
    switch (loadSavedFormats(report, table)) {
        case FormatsFound::NoFile:
            report.say("No saved formats: there is no " + std::string(kFormatsFileName) +
                       " in this folder");
            return ExitStatus::Done;
        case FormatsFound::Failed:
            return ExitStatus::JobFailed;
        case FormatsFound::Loaded:
            break;
    }
    // No return is needed here: the listing of an empty table has no lines.
    if (table.formatCount == 0)
        report.say("No saved formats");
    for (const std::string& line : formatsListing(table))
        out << line << '\n';
    return ExitStatus::Done;
}

}  // namespace sumcraft
