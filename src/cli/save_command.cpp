#include "cli/save_command.h"

#include <algorithm>
#include <optional>
#include <string>

#include "base/cp437.h"
#include "base/key.h"
#include "base/text.h"
#include "cli/saved_formats.h"
#include "cli/settings_options.h"
#include "model/formats_table.h"
#include "model/saved_format.h"
#include "storage/formats_file.h"

namespace sumcraft {

namespace {

constexpr std::string_view kFullWords = "You have reached the maximum of 100 formats";

// The name as the menus' name field would hold it: in the code page, trimmed, not blank, each
// character one the field takes, at most 20; the reason when it cannot be.
std::optional<std::string> storedName(const std::string& given, std::string& refusal) {
    const std::string shown = escapeControls(trimBlanks(given));
    const std::optional<std::string> codes = cp437::fromUtf8(given);
    const std::string name = codes ? trimBlanks(*codes) : std::string();
    const bool typeable = codes && std::all_of(name.begin(), name.end(), [](char c) {
                              return keys::typesText(std::string_view(&c, 1));
                          });
    if (!typeable) {
        refusal = "the name \"" + shown +
                  "\" holds a character the menus' name field does not take: letters, digits, "
                  "blanks and the signs of the keyboard";
        return std::nullopt;
    }
    if (name.size() > kFormatNameWidth) {
        refusal = "a format's name has at most 20 characters; \"" + shown + "\" has " +
                  std::to_string(name.size());
        return std::nullopt;
    }
    return name;
}

}  // namespace

ExitStatus saveCommand(const SaveOptions& options, ErrorReport& report, std::ostream& out) {
    std::string refusal;
    const std::optional<std::string> name = storedName(options.formatName, refusal);
    if (!name) {
        report.say(refusal);
        return ExitStatus::Refused;
    }
    const OptionSettings made = settingsOfOptions(options.settings);
    if (!made.settings) {
        for (const std::string& line : made.refusals)
            report.say(line);
        return ExitStatus::Refused;
    }
    WorksheetFormat settings = *made.settings;
    const std::string shown = "\"" + cp437::toUtf8(*name) + "\"";
    if (options.dryRun) {
        settings.formatName = *name;
        for (const std::string& line : settingsLines(settings))
            out << line << '\n';
        return ExitStatus::Done;
    }
    FormatsTable table;
    // A folder without formats gets its formats file from the first save, as in the menus.
    if (loadSavedFormats(report, table) == FormatsFound::Failed)
        return ExitStatus::JobFailed;
    const FormatMatch match = findFormatByName(table, *name);
    if (table.formatCount >= FormatsTable::kMostFormats) {
        report.say(std::string(kFullWords) + ": " + std::string(kFormatsFileName) +
                   " has no room for " + shown);
        return ExitStatus::Refused;
    }
    if (match.found && !options.replace) {
        report.say("Name <" + cp437::toUtf8(*name) + "> already exists: add --replace to put " +
                   "these settings in its place");
        return ExitStatus::Refused;
    }
    if (match.found)
        replaceSettings(table, match.index, settings);
    else
        addFormat(table, *name, settings);
    report.doing("writing " + std::string(kFormatsFileName));
    if (rewriteFormats(report, table) != FileChange::Made)
        return ExitStatus::JobFailed;
    out << (match.found ? "Replaced " : "Saved ") << shown
        << ": Unique: " << uniqueCountText(settings) << '\n';
    return ExitStatus::Done;
}

}  // namespace sumcraft
