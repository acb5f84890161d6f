#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/worksheet_format.h"
#include "ui/line_editor.h"

namespace sumcraft {

struct Program;

// The field the name of a new format is typed in.
inline constexpr LineField kFormatNameField{
    FieldBehaviour::Name, 20, 15, 20, {useEditKeysCaption(20, 15, 20)}};

// What replaceFormat changes in slot currentFormat.
inline constexpr int kReplaceSettings = 1;  // asks first; keeps the name and the reserved bytes
inline constexpr int kReplaceName = 2;      // asks nothing; keeps everything but the name

// Asks for a name and saves the settings under it: a new name is added at the end of the table,
// an existing one may be replaced after a second question; a save writes the file at once.
// Returns the name the settings now stand under in the table; none when they were not saved.
// Leaves rows 22 and 23 blank; the caller redraws its hint bar.
std::optional<std::string> saveFormat(Program& program, const WorksheetFormat& settings);

// Changes slot currentFormat by the mode: kReplaceSettings copies the settings in after a Y to
// "It will be replaced Y/N ", kReplaceName writes newName. pendingRewrite becomes Now when the
// slot changed; a No changes nothing. True when the slot changed. Leaves rows 22 and 23 blank.
bool replaceFormat(Program& program, int mode, std::string_view newName,
                   const WorksheetFormat& settings);

}  // namespace sumcraft
