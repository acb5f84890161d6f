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
    // A folder without formats gets its formats file from the first save, as in the menus.
    FormatsTable read;
    if (loadSavedFormats(report, read) == FormatsFound::Failed)
        return ExitStatus::JobFailed;
    // The save is made on the formats as the file holds them when it is written, under the data
    // files' lock, so that what the menus or the browser saved meanwhile is kept.
    std::string refused;
    bool replaced = false;
    FormatsTable table;
    report.doing("writing " + std::string(kFormatsFileName));
    const FormatsUpdate update =
        updateFormatsFile(report, std::nullopt, table, [&](FormatsTable& t) {
            const FormatMatch match = findFormatByName(t, *name);
            if (t.formatCount >= FormatsTable::kMostFormats) {
                refused = std::string(kFullWords) + ": " + std::string(kFormatsFileName) +
                          " has no room for " + shown;
                return false;
            }
            if (match.found && !options.replace) {
                refused = "Name <" + cp437::toUtf8(*name) +
                          "> already exists: add --replace to put " + "these settings in its place";
                return false;
            }
            replaced = match.found;
            if (match.found)
                replaceSettings(t, match.index, settings);
            else
                addFormat(t, *name, settings);
            return true;
        });
    if (update == FormatsUpdate::Refused) {
        report.say(refused);
        return ExitStatus::Refused;
    }
    if (update != FormatsUpdate::Written)
        return ExitStatus::JobFailed;
    out << (replaced ? "Replaced " : "Saved ") << shown << ": Unique: " << uniqueCountText(settings)
        << '\n';
    return ExitStatus::Done;
}

}  // namespace sumcraft
