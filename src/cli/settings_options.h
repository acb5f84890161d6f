#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "model/worksheet_format.h"

namespace sumcraft {

// What the settings options make: finished settings, as the menus' setup flow finishes them, or
// the lines that refuse them.
struct OptionSettings {
    std::optional<WorksheetFormat> settings;  // none when refused
    std::vector<std::string> refusals;        // why, one line each, in the range editor's words
    std::string uniqueCountShown;             // "855", "> 1000", "> 300", once counted
};

// The settings the options ask for, through the rules that finish a range editor's settings:
// the ranges default to their fields' full width, as the editor starts them; a question the
// editor asks takes the option's answer, or without one the item the editor offers first (the
// menus' Enter); an option for a question the editor would not ask is refused, and so is what
// the editor, its questions or the problems-per-page screen refuse, in their words.
OptionSettings settingsOfOptions(const SettingsOptions& options);

// The settings as --dry-run shows them, one line each: the type, each number's range, the
// type's option, the problems across and down, and the count as the range editor shows it.
std::vector<std::string> settingsLines(const WorksheetFormat& settings);

// The count as the range editor shows it: "855", "> 1000", "> 300".
std::string uniqueCountText(const WorksheetFormat& settings);

}  // namespace sumcraft
